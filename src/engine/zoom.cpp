#include "engine/zoom.hpp"

#include "stage/clip.hpp"

namespace engine {

ZoomTarget pcenterOn2(stage::Point point, double factor, stage::Point unscaledSize, double viewW, double viewH) {
  return {viewW / 2 - point.x * factor, viewH / 2 - point.y * factor, unscaledSize.x * factor,
          unscaledSize.y * factor};
}

ZoomTarget pcenterOn2(const stage::Clip& clip, stage::Point point, double factor, double viewW, double viewH) {
  // The clip's own bounds do not depend on its placement, so nothing needs
  // to be moved and put back to measure it.
  stage::Rect own = clip.localBounds();
  return pcenterOn2(point, factor, {own.w, own.h}, viewW, viewH);
}

}  // namespace engine
