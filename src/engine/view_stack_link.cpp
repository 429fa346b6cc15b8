#include "engine/view_stack_link.hpp"

#include <memory>

#include "engine/level.hpp"
#include "stage/runtime.hpp"

namespace engine::view_stack {

ViewStack* viewStackOf(const stage::Clip& c) {
  engine::Level* level = engine::levelOf(c);
  return level ? level->views() : nullptr;
}

void runLater(stage::Clip& owner, double ms, std::function<void()> step) {
  if (!owner.hasRuntime()) return;
  std::weak_ptr<stage::Clip> alive = owner.weak_from_this();
  owner.runtime().clock().setTimeout(ms, [alive, step = std::move(step)] {
    // Held for the whole step: the step may drop the owner from the display list.
    if (auto keep = alive.lock()) step();
  });
}

}  // namespace engine::view_stack
