#pragma once
#include "stage/stage_format.hpp"

namespace platform {

// The stage the game's screens are drawn for, in design units, and the pace
// of their clips; the front ends make the runtime with it.
inline constexpr stage::StageFormat kStageFormat{.width = 1147, .height = 659, .frameRate = 30};

}  // namespace platform
