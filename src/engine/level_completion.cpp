// The way out: the banner slides in and out, the shell scores the level and
// shows its next screen.
#include "engine/level.hpp"
#include "engine/level_host.hpp"
#include "stage/runtime.hpp"

namespace engine {

namespace {
constexpr double kBannerX = 550;
constexpr double kBannerInY = 331;
constexpr double kBannerOutY = -331;
constexpr double kBannerSeconds = 1.0;
constexpr double kBannerHoldMs = 1800;  // from the start of the slide in
constexpr double kBannerOutMs = 1000;
constexpr double kExitDelayMs = 400;
}  // namespace

void Level::reachExit() {
  // The exit clip's end frame comes back whenever its room is built again;
  // the level ends, scores and unlocks once.
  if (exitReached_) return;
  exitReached_ = true;
  showShellChild("options", false);
  later(kExitDelayMs, [this] {
    tweeningFunc();
    if (auto* h = host()) {
      h->scoreFunc(design_.number);
      if (design_.unlocksNext) h->incFunc();
    }
  });
}

void Level::tweeningFunc() {
  if (auto* h = host()) h->stopLevelTimer(design_.number);
  effect("banner");
  if (auto banner = child("levelCompleted"))
    runtime().tweens().to(banner, kBannerSeconds, {.x = kBannerX, .y = kBannerInY});
  later(kBannerHoldMs, [this] { finalTweeingFn33(); });
}

void Level::finalTweeingFn33() {
  if (auto banner = child("levelCompleted"))
    runtime().tweens().to(banner, kBannerSeconds, {.x = kBannerX, .y = kBannerOutY});
  later(kBannerOutMs, [this] { finish2ndLevel(); });
}

void Level::finish2ndLevel() {
  if (auto* h = host()) h->showScreen(design_.endScreen);
}

}  // namespace engine
