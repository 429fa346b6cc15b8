// The way out: the banner slides in and out, the shell scores the level and
// shows its next screen.
#include "engine/completion_banner.hpp"
#include "engine/level.hpp"
#include "engine/level_host.hpp"
#include "stage/runtime.hpp"

namespace engine {

void Level::reachExit() {
  // The exit clip's end frame comes back whenever its room is built again;
  // the level ends, scores and unlocks once.
  if (exitReached_) return;
  exitReached_ = true;
  showShellChild("options", false);
  later(completion::kExitDelayMs, [this] { complete(); });
}

void Level::complete() {
  tweeningFunc();
  if (auto* h = host()) {
    h->scoreFunc(design_.number);
    if (design_.unlocksNext) h->incFunc();
  }
}

void Level::tweeningFunc() {
  if (auto* h = host()) h->stopLevelTimer(design_.number);
  effect("banner");
  completion::slideIn(runtime(), child("levelCompleted"));
  later(completion::kHoldMs, [this] { finalTweeingFn33(); });
}

void Level::finalTweeingFn33() {
  completion::slideOut(runtime(), child("levelCompleted"));
  later(completion::kOutMs, [this] { finish2ndLevel(); });
}

void Level::finish2ndLevel() {
  if (auto* h = host()) h->showScreen(design_.endScreen);
}

}  // namespace engine
