#pragma once
#include <cstddef>
#include <functional>
#include <string_view>

namespace stage {
class Clip;
}

namespace engine::view_stack {

class ViewStack;

// The view stack of the running level that holds `c`; null when `c` is not
// inside a level (a puzzle made on its own in a test) or its level has none.
ViewStack* viewStackOf(const stage::Clip& c);

// Runs `step` `ms` later unless `owner` has been dropped by then: a delayed
// step of a view or a puzzle must not reach a clip that is gone.
void runLater(stage::Clip& owner, double ms, std::function<void()> step);

}  // namespace engine::view_stack
