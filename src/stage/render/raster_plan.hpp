#pragma once
#include <SDL_rect.h>

#include <cstdint>
#include <optional>

#include "stage/geometry.hpp"
#include "stage/render/raster_worker.hpp"

namespace stage::render {

// What a picture's raster depends on besides its own placement.
struct Output {
  int w = 0, h = 0;
  int maxTextureW = 16384, maxTextureH = 16384;
};

// How a picture seen through a matrix is to be rasterised.
struct RasterPlan {
  RasterKey want;    // the raster to make
  RasterKey needed;  // what a raster must cover to draw this frame exactly
  Rect seen;         // the part in view, viewBox units
  double fullW = 0;
};

// Sizes past this are not drawn at all rather than overflow the pixel maths.
inline constexpr double kLargestSide = double{1 << 22};

// A picture that fits in a view raster is rasterised whole, so that moving
// it costs nothing; a bigger one (a room zoomed in) only where it is seen,
// at the exact scale, which keeps a 25x view as crisp as 1x. Every big
// raster then fits one slab the size of a view raster, little more than
// the output: a zoom's slabs cost a few megabytes each, not twice that.
// This is the side of a view raster for an output side.
int viewSide(int outSide);

// Which raster a picture of viewBox `vb` needs when drawn through `m` onto
// the target `bounds`; nothing when none of it is seen or it is too big to
// draw. The renderer and the rasters made ahead plan alike, so that what is
// made ahead is what the first frame asks for.
std::optional<RasterPlan> planRaster(const void* picture, std::uint64_t version, const Rect& vb, const Affine& m,
                                     const SDL_Rect& bounds, const Output& out);

// Whether the raster `have` holds every pixel of `want`.
bool covers(const RasterKey& have, const RasterKey& want);

inline Rect toRect(const SDL_Rect& r) { return {double(r.x), double(r.y), double(r.w), double(r.h)}; }

}  // namespace stage::render
