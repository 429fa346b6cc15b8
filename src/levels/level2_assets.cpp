// What level 2's code addresses in the clip library, for the asset check.
#include "engine/asset_needs.hpp"
#include "levels/level2.hpp"
#include "levels/level2_scenes.hpp"
#include "puzzles/level2_puzzles.hpp"

namespace levels {

std::vector<stage::AssetNeed> level2AssetNeeds() {
  engine::AssetNeeds needs("level2");
  needs.addLevel(level2Design());
  needs.addScenes(level2Scenes());
  puzzles::addLevel2PuzzleNeeds(needs);
  return needs.take();
}

}  // namespace levels
