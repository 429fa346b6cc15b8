#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace stage::render {

// A texture of the raster cache as the bound sees it.
struct CacheItem {
  std::size_t bytes = 0;
  std::uint64_t lastUse = 0;  // the frame that last drew it
  // The one raster of a picture that its zooms fall back on (its latest
  // whole raster): dropping it would make the next zoom draw on the spot.
  bool standIn = false;
};

// The cache keeps what the current screen needs plus a margin: everything
// drawn in the last `recentFrames` frames, and older textures up to
// `margin` bytes beyond that, never more than `hard` in all.
struct CacheBudget {
  std::size_t hard = 0;
  std::size_t margin = 0;
  std::uint64_t recentFrames = 0;
};

bool drawnLately(const CacheItem& item, std::uint64_t frame, const CacheBudget& budget);

// What the cache may hold now, spare textures included.
std::size_t cacheBound(const std::vector<CacheItem>& items, std::uint64_t frame, const CacheBudget& budget);

// The items to drop, by index, so that they and `spare` bytes kept beside
// them fit cacheBound: textures of screens gone by first (plain ones before
// stand-ins, the least recently drawn first), then, only past the hard
// bound, older ones of this screen. What the frame `frame` drew always stays.
std::vector<std::size_t> itemsToDrop(const std::vector<CacheItem>& items, std::size_t spare, std::uint64_t frame,
                                     const CacheBudget& budget);

}  // namespace stage::render
