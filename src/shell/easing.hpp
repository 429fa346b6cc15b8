#pragma once
#include <algorithm>
#include <cmath>

#include "stage/tween.hpp"

namespace shell::easing {

// Where `ms` lies in [from, to], as 0 to 1.
inline double progress(double ms, double from, double to) { return std::clamp((ms - from) / (to - from), 0.0, 1.0); }

inline double sineInOut(double t) { return stage::eased(stage::Ease::SineInOut, t); }
inline double cubicOut(double t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
// Runs a little past the end and comes back: the small settle of a motion
// that arrives.
inline double backOut(double t, double overshoot = 0.8) {
  const double u = t - 1;
  return 1 + u * u * ((overshoot + 1) * u + overshoot);
}
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace shell::easing
