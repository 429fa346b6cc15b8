/*
 * Advances the loading counter by at most one per entered frame and, once both it and the loaded
 * share reach 100, sends the main clip to frame 2 a second later.
 */
#include "shell/preloader.hpp"

#include <cmath>

#include "engine/level_host.hpp"
#include "shell/alive.hpp"
#include "stage/runtime.hpp"

namespace shell {

void PreloaderClass::enteredFrame(int) { count(); }

void PreloaderClass::count() {
  if (done_ || !hasRuntime()) return;
  auto& rt = runtime();
  double total = static_cast<double>(std::max<std::uint64_t>(1, rt.bytesTotal()));
  auto percent = static_cast<int>(std::lround(static_cast<double>(rt.bytesLoaded()) / total * 100.0));
  if (percent > counter_) ++counter_;
  if (counter_ >= 100 && percent >= 100) {
    // Set before the timer starts, so that later frames return early and cannot queue a second
    // jump.
    done_ = true;
    rt.clock().setTimeout(1000, whileAlive(*this, [this] {
      if (auto* host = engine::hostOf(*this)) host->mainClip().gotoAndPlay(2);
    }));
  }
}

std::optional<std::string> PreloaderClass::field(std::string_view name) const {
  if (name == "counter") return std::to_string(counter_);
  return std::nullopt;
}

}  // namespace shell
