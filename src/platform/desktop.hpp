#pragma once
#include "platform/headless.hpp"
#include "stage/game.hpp"

namespace platform {

// The game in a window (full screen unless `windowed`), driven by the wall
// clock. Returns the exit code; without a display it says so and returns 1.
int runDesktop(const LaunchOptions& options, stage::GameMaker make, bool windowed);

// Pixel buffers of a quarter megabyte and more (rasters, textures) are given
// back to the system the moment they are freed. Left to itself the allocator
// keeps such a buffer's pages for one of the same size that may never come,
// and the process ends up holding the peak of every screen it has shown.
// The desktop calls it first thing; the measurements of its memory too.
void returnFreedPixelsAtOnce();

}  // namespace platform
