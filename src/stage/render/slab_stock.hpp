#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

#include "stage/render/raster_worker.hpp"
#include "stage/render/texture.hpp"

namespace stage::render {

// The big textures of the software renderer that are no raster yet: spare
// slabs for the zoom to come, and landings, slabs locked and lent to the
// worker so that it writes a finished raster straight into a texture and
// taking it in costs the main thread nothing. An accelerated renderer keeps
// none: it makes textures cheaply, and would filter stale slab texels into
// the edge of a scaled copy.
class SlabStock {
 public:
  explicit SlabStock(bool software) : software_(software) {}

  TexturePool& pool() { return pool_; }
  const TexturePool& pool() const { return pool_; }

  // Sizes the slabs for an output of pw x ph: room for any view raster and
  // any whole picture. Landings of another size are taken back first.
  void fitOutput(int pw, int ph, RasterWorker& worker);
  // Lends the worker landings until it has kLandings; `reclaim` frees a
  // slab from an old raster when none is spare.
  void offerLandings(RasterWorker& worker, const std::function<void()>& reclaim);
  // Takes back the landings the worker has not written into.
  void retractLandings(RasterWorker& worker);
  // The landing `id` that the worker wrote into, unlocked; null when it was
  // taken back meanwhile.
  TexturePtr claimLanding(std::uint64_t id);

  // Spare slabs for the zoom to come, as many as `room` bytes allow on top
  // of those there are, up to a stock for one zoom.
  void stock(SDL_Renderer* sdl, std::size_t room);
  // Frees spare slabs down to the few kept for the next zoom; when what is
  // left and `heldBytes` still pass the hard bound, all of them and the
  // landings.
  void shed(std::size_t heldBytes, std::size_t hardBound, RasterWorker& worker);

  // Bytes of spare slabs and landings.
  std::size_t spareBytes() const;
  // Spare bytes that are kept whatever the screen: they count against the
  // hard bound only.
  std::size_t reservedBytes() const;

 private:
  bool software_;
  TexturePool pool_;
  std::map<std::uint64_t, TexturePtr> landings_;  // locked, lent to the worker
  std::uint64_t lastLanding_ = 0;
  int slabW_ = 0, slabH_ = 0;
};

}  // namespace stage::render
