#pragma once
#include <cstddef>
#include <cstdint>

#include "stage/render/cache_bound.hpp"
#include "stage/render/evictable.hpp"
#include "stage/render/raster_worker.hpp"
#include "stage/render/slab_stock.hpp"

namespace stage::render {

// Rasters kept at the design size at most: a room, its zoomed views, the
// strip and the slabs of a zoom; the bound grows with the output's pixels. A
// frame keeps what it draws even beyond it, so the bound costs redraws,
// never holes.
inline constexpr std::size_t kDefaultCacheLimit = std::size_t{32} << 20;

// The bound for a `limit` set at the design size, on an output `outputScale`
// times the design's pixels (at least 1: a smaller output keeps as much).
CacheBudget budgetFor(std::size_t limit, double outputScale);

// Frees what the bound wants gone beside the textures: spare slabs before
// any raster, down to a reserve for the next zoom, and all of them with the
// landings past the hard bound. Returns the textures of `held` to drop so
// that those left fit, those the frame `frame` drew never among them.
Evicted chooseEvictions(const Evictables& held, std::size_t heldBytes, SlabStock& slabs, RasterWorker& worker,
                        std::uint64_t frame, const CacheBudget& budget);

}  // namespace stage::render
