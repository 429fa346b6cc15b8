#pragma once
#include <vector>

#include "engine/level_entry.hpp"
#include "stage/library.hpp"

namespace stage {
class Runtime;
}

namespace shell {

// Binds every level class of `levels` and the classes of its clips and
// puzzles to their symbols, so that the level host can make a level by name.
void registerLevelClasses(stage::Runtime& rt, engine::LevelList levels);

// Symbols, children and frames that the code of `levels` addresses.
std::vector<stage::AssetNeed> levelAssetNeeds(engine::LevelList levels);

}  // namespace shell
