#include "shell/level_classes.hpp"

namespace shell {

void registerLevelClasses(stage::Runtime& rt, engine::LevelList levels) {
  for (const auto& level : levels) level.registerClasses(rt);
}

std::vector<stage::AssetNeed> levelAssetNeeds(engine::LevelList levels) {
  std::vector<stage::AssetNeed> needs;
  for (const auto& level : levels)
    for (auto& n : level.assetNeeds()) needs.push_back(std::move(n));
  return needs;
}

}  // namespace shell
