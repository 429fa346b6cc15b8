#pragma once
#include <memory>

#include "stage/game.hpp"

namespace demo {

// A few symbols that show the runtime at work: frames and labels, children
// rebuilt on entry, a keyframed animation, a tween, a timer, a glow and text
// in several scripts.
std::unique_ptr<stage::Game> makeDemoGame();

}  // namespace demo
