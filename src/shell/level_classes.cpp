/*
 * Goes through the level list to register each level's classes, to connect lanterns with their
 * hints and to gather the assets that the levels need.
 */
#include "shell/level_classes.hpp"

#include "engine/hint_lantern.hpp"
#include "stage/runtime.hpp"

namespace shell {

void registerLevelClasses(stage::Runtime& rt, engine::LevelList levels) {
  for (const auto& level : levels) level.registerClasses(rt);
  // Level N's lantern reads the steps of the level's own table.
  engine::registerHintLantern(rt, [levels](int level) -> const engine::hints::Book* {
    // Levels count from 1 and the list from 0: level 1 reads entry 0, and a number outside the
    // list gets no book.
    if (level < 1 || level > static_cast<int>(levels.size())) return nullptr;
    auto hints = levels[static_cast<std::size_t>(level - 1)].hints;
    // A level may have no hint function, which has to be checked before the call.
    return hints ? &hints() : nullptr;
  });
}

std::vector<stage::AssetNeed> levelAssetNeeds(engine::LevelList levels) {
  std::vector<stage::AssetNeed> needs;
  for (const auto& level : levels)
    for (auto& n : level.assetNeeds()) needs.push_back(std::move(n));
  return needs;
}

}  // namespace shell
