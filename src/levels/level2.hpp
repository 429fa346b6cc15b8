#pragma once
#include <vector>

#include "engine/level.hpp"
#include "stage/library.hpp"

namespace stage {
class Runtime;
}

namespace levels {

// The antiquities wing: a hall with fifteen places to look at and a side
// room with the way out.
class level2 final : public engine::Level {
 public:
  level2();
};

const engine::LevelDesign& level2Design();

// Binds `level2` and the classes of its scene clips, panels and puzzles.
void registerLevel2(stage::Runtime& rt);

// Every symbol, child and frame that level 2's code addresses.
std::vector<stage::AssetNeed> level2AssetNeeds();

}  // namespace levels
