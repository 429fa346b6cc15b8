#include "shell/paced_clip.hpp"

#include <algorithm>

#include "shell/alive.hpp"
#include "stage/runtime.hpp"

namespace shell {

double PacedClip::frameStepMs() const { return 1000.0 / runtime().format().frameRate; }

double PacedClip::elapsedMs() const {
  return hasRuntime() ? static_cast<double>(runtime().clock().now() - started_) / 1000.0 : 0;
}

void PacedClip::startSteps() {
  auto& clock = runtime().clock();
  clock.cancel(next_);
  started_ = clock.now();
  runStep();
}

void PacedClip::runStep() {
  next_ = {};
  // A clip dropped with its screen stops here: no timer is left behind to
  // wake an idle screen.
  if (!onDisplayList()) return;
  const stage::Micros now = runtime().clock().now() - started_;
  const double wait = step(static_cast<double>(now) / 1000.0);
  if (wait < 0) return;
  // The next step on the grid of `wait`, always after this one: whole
  // microseconds, as the clock counts, so that rounding cannot make a step
  // fall due again at the same instant.
  const stage::Micros period = std::max<stage::Micros>(1, stage::msToMicros(wait));
  const stage::Micros due = (now / period + 1) * period;
  next_ = runtime().clock().setTimeout(static_cast<double>(due - now) / 1000.0, whileAlive(*this, [this] { runStep(); }));
}

}  // namespace shell
