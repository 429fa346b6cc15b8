#pragma once
#include <vector>

#include "stage/library.hpp"

namespace stage {
class Runtime;
}

namespace shell {

// Binds every level class (`level1`..`level5`) and the classes of its clips
// and puzzles to their symbols, so that the level host can make a level by name.
void registerLevelClasses(stage::Runtime& rt);

// Symbols, children and frames that the levels' code addresses.
std::vector<stage::AssetNeed> levelAssetNeeds();

}  // namespace shell
