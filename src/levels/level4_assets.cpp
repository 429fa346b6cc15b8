// What level 4's code addresses in the clip library, for the asset check.
#include "engine/asset_needs.hpp"
#include "levels/level4.hpp"
#include "levels/level4_scenes.hpp"
#include "puzzles/level4_puzzles.hpp"

namespace levels {

std::vector<stage::AssetNeed> level4AssetNeeds() {
  engine::AssetNeeds needs("level4");
  needs.addLevel(level4Design());
  needs.addScenes(level4Scenes());
  puzzles::addLevel4PuzzleNeeds(needs);
  return needs.take();
}

}  // namespace levels
