#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "stage/clip.hpp"
#include "stage/render/compositor.hpp"
#include "stage/render/frame_info.hpp"
#include "stage/render/hand_off.hpp"
#include "stage/render/raster_cache.hpp"
#include "stage/render/rasters_ahead.hpp"
#include "stage/render/slab_stock.hpp"
#include "stage/vector_art.hpp"

namespace stage::render {

// Draws one picture from its cached rasters: the exact one when there is
// one; else the nearest stand-in while the worker makes the exact one; and a
// picture with nothing cached yet is rasterised on the spot, so that it never
// pops in a frame late.
class PictureDrawing {
 public:
  // Bytes the cache may still take before its hard bound, for spare slabs.
  using Room = std::function<std::size_t()>;
  PictureDrawing(RasterCache& cache, SlabStock& slabs, WorkerHandOff& handOff, Compositor& out, Room room)
      : cache_(cache), slabs_(slabs), handOff_(handOff), out_(out), room_(std::move(room)) {}

  // Rasters made ahead, used in place of rasterising during the next frame.
  void useAhead(std::vector<RastersAhead::Made> made) { ahead_ = std::move(made); }
  // The end of a frame: what was made ahead and not used goes.
  void dropAhead();

  void draw(const Clip& c, const std::shared_ptr<const VectorArt>& art, const DrawState& f, const FrameInfo& frame);

 private:
  RasterEntry* rasterise(PictureRasters& rec, const std::shared_ptr<const VectorArt>& art, const RasterKey& key,
                         std::uint64_t frame);

  RasterCache& cache_;
  SlabStock& slabs_;
  WorkerHandOff& handOff_;
  Compositor& out_;
  Room room_;
  std::vector<RastersAhead::Made> ahead_;  // for the next frame only
};

}  // namespace stage::render
