/*
 * Collects the children named "mote" with their resting place and alpha, then moves each around
 * that place by sine waves of the elapsed time, so nothing accumulates from step to step.
 */
#include "shell/dust_in_light.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "shell/escape_dawn.hpp"

namespace shell {

void DustInLight::init() {
  for (const auto& child : children()) {
    const std::string& name = child->name();
    if (!name.starts_with("mote")) continue;
    // The name needs digits after "mote", as stoi throws without them.
    motes_.push_back({child, child->x(), child->y(), child->alpha(), std::stoi(name.substr(4))});
  }
  startSteps();
}

double DustInLight::step(double ms) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  const double light = EscapeDawn::daylight(ms);
  for (auto& m : motes_) {
    const int i = m.number;
    const double n = i;
    // Mote 5 swings 8 + 3 * 1 = 11 units either way, over 9000 ms.
    const double across = (8 + 3 * (i % 4)) * std::sin(kTwoPi * ms / (9000 + 1700 * (i % 5)) + 1.7 * n);
    const double up = (6 + 2 * (i % 3)) * std::sin(kTwoPi * ms / (11000 + 1300 * (i % 7)) + 0.9 * n);
    const double twinkle = 0.6 + 0.4 * std::sin(kTwoPi * ms / (4000 + 700 * (i % 6)) + 2.3 * n);
    m.clip->setPosition(m.x + across, m.y + up);
    m.clip->setAlpha(m.alpha * twinkle * light);
  }
  return ms < kDriftMs ? kFramesPerStep * frameStepMs() : -1;
}

}  // namespace shell
