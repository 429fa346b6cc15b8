#pragma once
#include <vector>

#include "engine/level.hpp"
#include "stage/library.hpp"

namespace stage {
class Runtime;
}

namespace levels {

// The exit hall: a hall of cupboards, locks and machines, and a vestibule
// with the door out of the museum.
class level5 final : public engine::Level {
 public:
  level5();
};

const engine::LevelDesign& level5Design();

// Binds `level5` and the classes of its scene clips, panels and puzzles.
void registerLevel5(stage::Runtime& rt);

// Every symbol, child and frame that level 5's code addresses.
std::vector<stage::AssetNeed> level5AssetNeeds();

}  // namespace levels
