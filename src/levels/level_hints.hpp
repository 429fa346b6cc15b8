#pragma once
#include "engine/hint_table.hpp"

namespace levels {

// Each level's steps to its exit, for the hint lantern.
const engine::hints::Book& level1Hints();
const engine::hints::Book& level2Hints();
const engine::hints::Book& level3Hints();
const engine::hints::Book& level4Hints();
const engine::hints::Book& level5Hints();

}  // namespace levels
