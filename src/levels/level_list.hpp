#pragma once
#include "engine/level_entry.hpp"

namespace levels {

// Every level of the game, first to last.
engine::LevelList allLevels();

}  // namespace levels
