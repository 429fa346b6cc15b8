#include "shell/escape_dawn.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "shell/easing.hpp"

namespace shell {

namespace {

using namespace easing;

constexpr double kTwoPi = 2 * std::numbers::pi;
// Below the far street, out of sight behind it, before dawn.
constexpr double kSunRiseFrom = 110;
// Where the walker ends: small, far out on the street, against the sun.
constexpr double kWalkerEndY = 427;
constexpr double kWalkerEndScale = 0.3;
constexpr double kStrideMs = 540;

}  // namespace

void EscapeDawn::init() {
  dawnSky_ = find("dawn_sky");
  sun_ = find("sun");
  rays_ = find("sun/rays");
  walker_ = find("walker");
  daylight_ = find("daylight");
  if (sun_) sunRestY_ = sun_->y();
  if (walker_) {
    walkerStartX_ = walker_->x();
    walkerStartY_ = walker_->y();
    walkerStartScale_ = walker_->scaleX();
  }
  for (int i = 1;; ++i) {
    auto mote = find("mote" + std::to_string(i));
    if (!mote) break;
    motes_.push_back({mote, mote->x(), mote->y(), mote->alpha()});
  }
  startSteps();
}

double EscapeDawn::step(double ms) {
  const double light = sineInOut(progress(ms, 0, kRiseMs - 1000));
  if (dawnSky_) dawnSky_->setAlpha(light);
  if (sun_) sun_->setY(lerp(sunRestY_ + kSunRiseFrom, sunRestY_, backOut(progress(ms, 500, kRiseMs), 0.6)));
  if (rays_) rays_->setAlpha(sineInOut(progress(ms, 2500, kRiseMs)));
  if (daylight_) daylight_->setAlpha(lerp(0.15, 1.0, cubicOut(progress(ms, 1000, kRiseMs - 500))));
  placeWalker(ms);
  driftDust(ms, light);
  return ms < kRiseMs ? kRiseStepMs : kDustStepMs;
}

void EscapeDawn::placeWalker(double ms) {
  if (!walker_) return;
  const double walked = sineInOut(progress(ms, 1200, kRiseMs));
  // Each stride lifts the figure a little; the lift shrinks with distance and
  // stops when the walk does.
  const bool walking = walked > 0 && walked < 1;
  const double scale = lerp(walkerStartScale_, kWalkerEndScale, walked);
  const double bob = walking ? std::abs(std::sin(kTwoPi * ms / kStrideMs)) * 2.5 * scale : 0;
  walker_->setPosition(walkerStartX_, lerp(walkerStartY_, kWalkerEndY, walked) - bob);
  walker_->setScale(scale);
}

void EscapeDawn::driftDust(double ms, double light) {
  for (std::size_t i = 0; i < motes_.size(); ++i) {
    auto& m = motes_[i];
    const double n = static_cast<double>(i);
    // Each mote circles its own place on slow, unequal periods, so the dust
    // never moves in step.
    const double across = (8 + 3 * static_cast<double>(i % 4)) * std::sin(kTwoPi * ms / (9000 + 1700 * static_cast<double>(i % 5)) + 1.7 * n);
    const double up = (6 + 2 * static_cast<double>(i % 3)) * std::sin(kTwoPi * ms / (11000 + 1300 * static_cast<double>(i % 7)) + 0.9 * n);
    const double twinkle = 0.6 + 0.4 * std::sin(kTwoPi * ms / (4000 + 700 * static_cast<double>(i % 6)) + 2.3 * n);
    m.clip->setPosition(m.x + across, m.y + up);
    m.clip->setAlpha(m.alpha * twinkle * light);
  }
}

std::optional<std::string> EscapeDawn::field(std::string_view name) const {
  if (name == "risen") return risen() ? "true" : "false";
  return PacedClip::field(name);
}

}  // namespace shell
