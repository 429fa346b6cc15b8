#pragma once
#include "engine/hint_table.hpp"

namespace level1 {

// Level 1's steps to its exit and the map of its views, for the hint lantern.
const engine::hints::Book& level1Hints();

}  // namespace level1
