/*
 * Walks the clip tree depth first, testing a clip before its children, and returns a message
 * naming the first one that fails.
 */
#include "platform/monkey/invariants.hpp"

#include <cmath>

namespace platform::monkey {

std::string brokenInvariant(const stage::Clip& c, const stage::Clip* parent) {
  if (c.parent() != parent) return "'" + c.name() + "' has a wrong parent";
  if (c.currentFrame() < 1 || c.currentFrame() > c.totalFrames()) return "'" + c.name() + "' is on a frame out of range";
  // Finiteness is tested before the alpha range because a NaN alpha would pass both comparisons
  // there.
  for (double v : {c.x(), c.y(), c.scaleX(), c.scaleY(), c.alpha(), c.rotation()})
    if (!std::isfinite(v)) return "'" + c.name() + "' has a non-finite placement";
  if (c.alpha() < 0 || c.alpha() > 1) return "'" + c.name() + "' has alpha out of range";
  for (auto& k : c.children())
    if (auto e = brokenInvariant(*k, &c); !e.empty()) return e;
  return {};
}

}  // namespace platform::monkey
