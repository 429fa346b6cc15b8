/*
 * Holds the banner only weakly across the deferred label request, so one destroyed before the
 * timer fires is skipped.
 */
#include "engine/level_banner.hpp"

#include "engine/level_host.hpp"
#include "stage/runtime.hpp"

namespace engine {

void LevelBanner::init() {
  runtime().clock().setTimeout(0, [alive = weak_from_this()] {
    auto self = alive.lock();
    if (!self) return;
    if (auto* host = hostOf(*self)) host->locText(kLabelSlot, std::string(completion::kLabelKey));
  });
}

}  // namespace engine
