#pragma once

namespace stage::render {

// The stage's size in its own units: a draw stretches it over the output,
// and the cache's bounds are set for an output of this many pixels.
inline constexpr double kStageWidth = 1147;
inline constexpr double kStageHeight = 659;

}  // namespace stage::render
