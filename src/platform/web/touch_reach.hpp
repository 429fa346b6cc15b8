#pragma once
#include "stage/geometry.hpp"
#include "stage/stage.hpp"

namespace platform::web {

// A finger covers more than the point it reports, and on a phone some of
// the game's controls are smaller than a finger. A touch that lands on no
// control goes to the nearest control within `reach` (half the smallest
// target a finger hits surely, in stage units across and down), so that
// every control takes touches at least that large around it; a touch on a
// control, or near none, stays where it is.
stage::Point reachedByTouch(const stage::Stage& stage, stage::Point p, stage::Point reach);

}  // namespace platform::web
