#pragma once
#include <vector>

#include "engine/level.hpp"
#include "stage/library.hpp"

namespace stage {
class Runtime;
}

namespace levels {

// The wing of paintings and sculpture: a gallery with fourteen places to look
// at and a side room with the painter's box, the cabinet and the masked door.
class level3 final : public engine::Level {
 public:
  level3();
};

const engine::LevelDesign& level3Design();

// Binds `level3` and the classes of its scene clips, panels and puzzles.
void registerLevel3(stage::Runtime& rt);

// Every symbol, child and frame that level 3's code addresses.
std::vector<stage::AssetNeed> level3AssetNeeds();

}  // namespace levels
