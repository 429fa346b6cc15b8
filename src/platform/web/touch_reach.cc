#include "platform/web/touch_reach.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace platform::web {

namespace {

// Whether a press at `p` reaches something that answers presses or clicks.
bool controlAt(const stage::Stage& stage, stage::Point p) {
  for (auto c = stage.hitTest(p); c; c = c->parent() ? c->parent()->shared_from_this() : nullptr)
    if (c->hasListener(stage::EventType::Press) || c->hasListener(stage::EventType::Click)) return true;
  return false;
}

}  // namespace

stage::Point reachedByTouch(const stage::Stage& stage, stage::Point p, stage::Point reach) {
  if (reach.x <= 0 || reach.y <= 0 || controlAt(stage, p)) return p;
  // Rings of points around the touch, the nearest first (measured in shares
  // of the reach, so that across and down weigh alike): the touch goes to
  // a point of the first ring that reaches a control.
  constexpr int kRings = 4, kSteps = 16;
  for (int ring = 1; ring <= kRings; ++ring) {
    const double share = static_cast<double>(ring) / kRings;
    std::optional<stage::Point> best;
    for (int i = 0; i < kSteps * ring && !best; ++i) {
      const double angle = 2 * std::numbers::pi * i / (kSteps * ring);
      // The corners of the reach are a square's: a control diagonal from
      // the touch counts as far as one beside it.
      const double cx = std::cos(angle), cy = std::sin(angle);
      const double toEdge = 1 / std::max(std::abs(cx), std::abs(cy));
      const stage::Point q{p.x + reach.x * share * cx * toEdge, p.y + reach.y * share * cy * toEdge};
      if (controlAt(stage, q)) best = q;
    }
    if (best) return *best;
  }
  return p;
}

}  // namespace platform::web
