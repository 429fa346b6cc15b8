#pragma once
#include <vector>

#include "engine/view_stack_design.hpp"
#include "stage/library.hpp"

namespace stage {
class Runtime;
}

namespace level1 {

// Binds the level, made from `design`, and the classes of its clips and
// puzzles to their symbols.
void registerLevel1Classes(stage::Runtime& rt, const engine::view_stack::Design& design);

// Every symbol, child and frame the level's code and tables address.
std::vector<stage::AssetNeed> level1AssetNeeds(const engine::view_stack::Design& design);

}  // namespace level1
