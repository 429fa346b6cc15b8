#pragma once
#include "engine/view_stack_design.hpp"

namespace levels {

// The first level: two rooms and fourteen close-ups, the frames of one clip,
// walked with back and next.
const engine::view_stack::Design& level1Design();

}  // namespace levels
