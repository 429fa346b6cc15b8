#include "shell/confetti_fall.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "shell/easing.hpp"

namespace shell {

void ConfettiFall::init() {
  for (int i = 1;; ++i) {
    auto bit = find("bit" + std::to_string(i));
    if (!bit) break;
    // Spread from the piece's number alone, so that every showing falls the
    // same way and a shot can be compared with the last.
    const double n = i;
    Piece p{bit, bit->x(), bit->y(), bit->rotation()};
    p.delay = std::fmod(n * 137, 1500);
    p.duration = 2600 + std::fmod(n * 311, 2200);
    p.fromY = -30 - std::fmod(n * 53, 200);
    p.sway = 14 + 4 * (i % 5);
    p.swayMs = 900 + 250 * (i % 4);
    p.turns = 1 + i % 3;
    pieces_.push_back(p);
  }
  startSteps();
}

double ConfettiFall::step(double ms) {
  using namespace easing;
  bool falling = false;
  for (const auto& p : pieces_) {
    const double t = progress(ms, p.delay, p.delay + p.duration);
    falling = falling || t < 1;
    // The sway dies out as the piece comes down, so that it lands on its place.
    const double sway = p.sway * (1 - t) * std::sin(2 * std::numbers::pi * (ms - p.delay) / p.swayMs);
    p.clip->setPosition(p.x + (t > 0 ? sway : 0), lerp(p.fromY, p.y, t));
    p.clip->setRotation(p.rotation - 360 * p.turns * (1 - cubicOut(t)));
  }
  landed_ = !falling;
  return falling ? frameStepMs() : -1;
}

std::optional<std::string> ConfettiFall::field(std::string_view name) const {
  if (name == "landed") return landed_ ? "true" : "false";
  return PacedClip::field(name);
}

}  // namespace shell
