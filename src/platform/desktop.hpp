#pragma once
#include "platform/game.hpp"
#include "platform/headless.hpp"

namespace platform {

// The game in a window (full screen unless `windowed`), driven by the wall
// clock. Returns the exit code; without a display it says so and returns 1.
int runDesktop(const LaunchOptions& options, GameMaker make, bool windowed);

}  // namespace platform
