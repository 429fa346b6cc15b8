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
  startSteps();
}

double EscapeDawn::daylight(double ms) { return sineInOut(progress(ms, 0, kRiseMs - 1000)); }

double EscapeDawn::step(double ms) {
  if (dawnSky_) dawnSky_->setAlpha(daylight(ms));
  if (sun_) sun_->setY(lerp(sunRestY_ + kSunRiseFrom, sunRestY_, backOut(progress(ms, 500, kRiseMs), 0.6)));
  if (rays_) rays_->setAlpha(sineInOut(progress(ms, 2500, kRiseMs)));
  if (daylight_) daylight_->setAlpha(lerp(0.15, 1.0, cubicOut(progress(ms, 1000, kRiseMs - 500))));
  placeWalker(ms);
  return ms < kRiseMs ? frameStepMs() : -1;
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

std::optional<std::string> EscapeDawn::field(std::string_view name) const {
  if (name == "risen") return risen() ? "true" : "false";
  return PacedClip::field(name);
}

}  // namespace shell
