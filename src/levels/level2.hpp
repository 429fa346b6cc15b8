#pragma once
#include "engine/level.hpp"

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

}  // namespace levels
