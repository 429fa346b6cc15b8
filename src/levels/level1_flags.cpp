/*
 * Gathers the names of the level's flags and counters, the numbered families first and then the
 * single names, for the design that `level1Design()` builds.
 */
#include <string>

#include "levels/level1_content.hpp"

namespace levels::level1_content {

engine::FlagNames flagNames() {
  engine::FlagNames n;
  // The pick-ups taken (`tempN`, item N) and the steps done (`dN`).
  for (auto family : {engine::numbered("temp", 20), engine::numbered("d", 35), engine::numbered("birdBoolean", 4),
                      engine::numbered("skeletonVar", 7)})
    n.flags.insert(n.flags.end(), family.begin(), family.end());
  // `snakePuzVar2` stands alone despite its number, so it is written out and not made as a family.
  for (const char* f : {"snakePuzVar2", "birdBooleanFinal", "skeletonFinalVar", "starFishFinalVar"})
    n.flags.emplace_back(f);
  n.counters = {"skeletonCount", "skullSwappingVar1", "skullSwappingVar2", "skullCurTarVar1", "skullCurTarVar2",
                "skullCount"};
  return n;
}

}  // namespace levels::level1_content
