#include "engine/zoom.hpp"

#include "stage/clip.hpp"
#include "stage/runtime.hpp"

namespace engine {

ZoomTarget pcenterOn2(stage::Point point, double factor, stage::Point unscaledSize, stage::Point view) {
  return {view.x / 2 - point.x * factor, view.y / 2 - point.y * factor, unscaledSize.x * factor,
          unscaledSize.y * factor};
}

ZoomTarget pcenterOn2(const stage::Clip& clip, stage::Point point, double factor) {
  // The clip's own bounds do not depend on its placement, so nothing needs
  // to be moved and put back to measure it.
  stage::Rect own = clip.localBounds();
  // The view is the stage, whose size the game gave the runtime; a clip not
  // yet in a game zooms in one of the default format.
  const stage::StageFormat format = clip.hasRuntime() ? clip.runtime().format() : stage::StageFormat{};
  return pcenterOn2(point, factor, {own.w, own.h}, {format.width, format.height});
}

}  // namespace engine
