#pragma once
#include "stage/geometry.hpp"

namespace stage {
class Clip;
}

namespace engine {

// The view a zoom ends on: a room picture scaled by a factor and moved so
// that a chosen point of it lands at the centre of a view of that size.
struct ZoomTarget {
  double x = 0, y = 0, width = 0, height = 0;
};

// `point` is in the picture's own units (the zoom area's position in level
// units, the picture resting at the origin); `unscaledSize` is the picture's
// width and height at scale 1; `view` the width and height of the view.
ZoomTarget pcenterOn2(stage::Point point, double factor, stage::Point unscaledSize, stage::Point view);
// The same for a clip, which is left where it is, in a view of its stage's
// size.
ZoomTarget pcenterOn2(const stage::Clip& clip, stage::Point point, double factor);

}  // namespace engine
