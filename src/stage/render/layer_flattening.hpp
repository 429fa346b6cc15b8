#pragma once
#include "stage/clip.hpp"
#include "stage/render/compositor.hpp"
#include "stage/render/frame_info.hpp"
#include "stage/render/hand_off.hpp"
#include "stage/render/raster_cache.hpp"
#include "stage/render/slab_stock.hpp"

namespace stage::render {

// On the software renderer a room and what is in it are drawn as one raster
// while that raster is exact, or stands in for it: a zoom then costs one
// opaque copy a frame, whatever the room holds. Its pictures are still
// rasterised one by one for the frames where something in it changes.
class LayerFlattening {
 public:
  LayerFlattening(RasterCache& cache, SlabStock& slabs, WorkerHandOff& handOff, Compositor& out)
      : cache_(cache), slabs_(slabs), handOff_(handOff), out_(out) {}

  // Draws `c`, placed by `f`, as one layer; false when it is not worth one
  // (it covers little of the output, holds a caption or a glow, is turned
  // or translucent) or none of its rasters is ready yet, and the caller
  // draws it picture by picture.
  bool draw(const Clip& c, const DrawState& f, const FrameInfo& frame);

 private:
  struct Scan;
  void askSpares(const Scan& scan, const DrawState& f, const FrameInfo& frame);

  RasterCache& cache_;
  SlabStock& slabs_;
  WorkerHandOff& handOff_;
  Compositor& out_;
};

}  // namespace stage::render
