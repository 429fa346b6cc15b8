#pragma once
#include <vector>

#include "engine/level.hpp"
#include "stage/library.hpp"

namespace stage {
class Runtime;
}

namespace levels {

// The clocks and instruments wing: a gallery of clocks, a workshop behind
// its left arch and the clock-tower door behind its right one.
class level4 final : public engine::Level {
 public:
  level4();
};

const engine::LevelDesign& level4Design();

// Binds `level4` and the classes of its scene clips, panels and puzzles.
void registerLevel4(stage::Runtime& rt);

// Every symbol, child and frame that level 4's code addresses.
std::vector<stage::AssetNeed> level4AssetNeeds();

}  // namespace levels
