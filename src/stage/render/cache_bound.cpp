/*
 * Picks which cached items to give up once their bytes plus a spare amount pass a bound. The bound
 * follows use: the bytes drawn in recent frames plus a margin, capped at the hard limit. Items
 * used in the current frame are never picked, so the total can stay above the bound.
 */
#include "stage/render/cache_bound.hpp"

#include <algorithm>
#include <tuple>

namespace stage::render {

bool drawnLately(const CacheItem& item, std::uint64_t frame, const CacheBudget& budget) {
  // With lastUse 10 and recentFrames 5 this holds through frame 14.
  return item.lastUse + budget.recentFrames > frame;
}

std::size_t cacheBound(const std::vector<CacheItem>& items, std::uint64_t frame, const CacheBudget& budget) {
  std::size_t recent = 0;
  for (const auto& item : items)
    if (drawnLately(item, frame, budget)) recent += item.bytes;
  return std::min(budget.hard, recent + budget.margin);
}

std::vector<std::size_t> itemsToDrop(const std::vector<CacheItem>& items, std::size_t spare, std::uint64_t frame,
                                     const CacheBudget& budget) {
  std::size_t total = spare;
  for (const auto& item : items) total += item.bytes;
  const std::size_t bound = cacheBound(items, frame, budget);
  std::vector<std::size_t> order;
  if (total <= bound) return order;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].lastUse < frame) order.push_back(i);
  auto rank = [&](std::size_t i) {
    const CacheItem& it = items[i];
    // false sorts before true: items not drawn lately go first, then those without standIn, then
    // the longest unused.
    return std::tuple{drawnLately(it, frame, budget), it.standIn, it.lastUse};
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
  std::vector<std::size_t> drop;
  for (std::size_t i : order) {
    if (total <= bound) break;
    // What this screen drew lately goes only when the hard bound is passed.
    if (drawnLately(items[i], frame, budget) && total <= budget.hard) break;
    total -= items[i].bytes;
    drop.push_back(i);
  }
  return drop;
}

}  // namespace stage::render
