// What level 5's code addresses in the clip library, for the asset check.
#include "engine/asset_needs.hpp"
#include "levels/level5.hpp"
#include "levels/level5_scenes.hpp"
#include "puzzles/level5_puzzles.hpp"

namespace levels {

std::vector<stage::AssetNeed> level5AssetNeeds() {
  engine::AssetNeeds needs("level5");
  needs.addLevel(level5Design());
  needs.addScenes(level5Scenes());
  puzzles::addLevel5PuzzleNeeds(needs);
  return needs.take();
}

}  // namespace levels
