#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "stage/clip.hpp"

namespace shell {

// Wraps a task of `clip` so that it does nothing once the clip is gone: a
// screen change can drop a clip while one of its timers is still pending.
template <class F>
std::function<void()> whileAlive(stage::Clip& clip, F task) {
  std::weak_ptr<stage::Clip> weak = clip.shared_from_this();
  return [weak = std::move(weak), task = std::move(task)]() mutable {
    if (auto self = weak.lock()) task();
  };
}

}  // namespace shell
