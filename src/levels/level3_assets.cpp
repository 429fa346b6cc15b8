// What level 3's code addresses in the clip library, for the asset check.
#include "engine/asset_needs.hpp"
#include "levels/level3.hpp"
#include "levels/level3_scenes.hpp"
#include "puzzles/level3_puzzles.hpp"

namespace levels {

std::vector<stage::AssetNeed> level3AssetNeeds() {
  engine::AssetNeeds needs("level3");
  needs.addLevel(level3Design());
  needs.addScenes(level3Scenes());
  puzzles::addLevel3PuzzleNeeds(needs);
  // A fifth panel, which no item opens, stands with the other four.
  needs.add("level3", "panel5");
  return needs.take();
}

}  // namespace levels
