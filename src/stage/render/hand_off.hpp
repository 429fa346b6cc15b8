#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "stage/render/device.hpp"
#include "stage/render/raster_cache.hpp"
#include "stage/render/raster_worker.hpp"
#include "stage/render/slab_stock.hpp"

namespace stage::render {

// The renderer's side of the raster worker: what it asks for, and taking in
// what comes back. Textures are made here, on the thread that owns the SDL
// renderer.
class WorkerHandOff {
 public:
  void request(RasterJob job) { worker_.request(std::move(job)); }
  // Done by the worker and waiting for a frame to take it in.
  bool arriving(const RasterKey& key) const;
  // Work queued, being drawn, or done and not taken in yet.
  bool busy() const { return worker_.busy() || !arrived_.empty(); }
  void waitIdle() { worker_.waitIdle(); }
  // Bumped whenever worker rasters arrive: a glow drawn with stand-ins is
  // made again then.
  std::uint64_t generation() const { return generation_; }
  RasterWorker& worker() { return worker_; }

  // Takes the finished rasters into the cache. A frame takes in one big
  // raster at most (copying it costs about half a millisecond on the
  // software renderer, making its texture several); the rest wait for the
  // next frames, when a raster they replace is free. `all` takes in
  // everything, for a screenshot. Then lends the worker new landings.
  void takeIn(bool all, RasterCache& cache, SlabStock& slabs, const Device& device, std::uint64_t frame);

 private:
  std::vector<RasterResult> arrived_;  // from the worker, not yet textures
  std::uint64_t generation_ = 0;
  RasterWorker worker_;  // last: stopped before what it hands back goes
};

}  // namespace stage::render
