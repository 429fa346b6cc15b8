#pragma once
#include <cstdint>

#include "stage/render/raster_plan.hpp"

namespace stage::render {

// The frame being drawn, as the pieces that draw through the caches see it.
struct FrameInfo {
  std::uint64_t number = 0;
  Output output;                  // its pixels and the texture limits
  double scaleX = 1, scaleY = 1;  // output pixels per stage unit
  double area = 0;                // output pixels
};

}  // namespace stage::render
