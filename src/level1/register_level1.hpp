#pragma once
#include <vector>

#include "stage/library.hpp"

namespace stage {
class Runtime;
}

namespace level1 {

// Binds the level and the classes of its clips and puzzles to their symbols.
void registerLevel1Classes(stage::Runtime& rt);

// Every symbol, child and frame the level's code and tables address.
std::vector<stage::AssetNeed> level1AssetNeeds();

}  // namespace level1
