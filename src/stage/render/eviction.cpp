#include "stage/render/eviction.hpp"

#include <algorithm>
#include <vector>

namespace stage::render {

namespace {
// Beyond what the current screen needs (the textures drawn in its last
// frames), the cache keeps this much of older ones at the design size: the
// way back out of a zoom, a panel closed a moment ago. The rest goes when a
// new screen comes, so the process does not hold every screen it has shown.
constexpr std::size_t kCacheMargin = std::size_t{16} << 20;
constexpr std::uint64_t kRecentFrames = 30;
}  // namespace

CacheBudget budgetFor(std::size_t limit, double outputScale) {
  const double k = std::max(1.0, outputScale);
  return {static_cast<std::size_t>(static_cast<double>(limit) * k),
          static_cast<std::size_t>(static_cast<double>(kCacheMargin) * k), kRecentFrames};
}

Evicted chooseEvictions(const Evictables& held, std::size_t heldBytes, SlabStock& slabs, RasterWorker& worker,
                        std::uint64_t frame, const CacheBudget& budget) {
  std::vector<CacheItem> items;
  items.reserve(held.size());
  for (const auto& h : held) items.push_back(h.item);
  const std::size_t bound = cacheBound(items, frame, budget);
  // A few slabs for the next zoom are not part of any screen: they count
  // against the hard bound only.
  const std::size_t reserve = slabs.reservedBytes();
  auto beyondReserve = [&] { return slabs.spareBytes() > reserve ? slabs.spareBytes() - reserve : 0; };
  if (heldBytes + beyondReserve() <= bound && heldBytes + slabs.spareBytes() <= budget.hard) return {};
  slabs.shed(heldBytes, budget.hard, worker);
  Evicted evict;
  for (std::size_t i : itemsToDrop(items, beyondReserve(), frame, budget)) evict.insert(held[i].tex);
  return evict;
}

}  // namespace stage::render
