#pragma once
#include <vector>

#include "engine/level_design.hpp"
#include "stage/library.hpp"

namespace stage {
class Runtime;
}

namespace levels {

// The first level: two rooms and fourteen close-ups, the frames of one clip,
// walked with back and next.
const engine::LevelDesign& level1Design();

// Binds `level1`, made from its design, and the classes of its clips and
// puzzles to their symbols.
void registerLevel1(stage::Runtime& rt);

// Every symbol, child and frame the level's code and tables address.
std::vector<stage::AssetNeed> level1AssetNeeds();

}  // namespace levels
