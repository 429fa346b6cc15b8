/*
 * Tweens the banner between y 331 and -331 at a fixed x; a null banner is ignored.
 */
#include "engine/completion_banner.hpp"

#include "stage/runtime.hpp"

namespace engine::completion {

namespace {
constexpr double kX = 550;
constexpr double kInY = 331;
constexpr double kOutY = -331;
// Matches kOutMs, so the slide out fills that whole wait.
constexpr double kSeconds = 1.0;
}  // namespace

void slideIn(stage::Runtime& rt, const std::shared_ptr<stage::Clip>& banner) {
  if (banner) rt.tweens().to(banner, kSeconds, {.x = kX, .y = kInY});
}

void slideOut(stage::Runtime& rt, const std::shared_ptr<stage::Clip>& banner) {
  if (banner) rt.tweens().to(banner, kSeconds, {.x = kX, .y = kOutY});
}

}  // namespace engine::completion
