/*
 * Looks up one picture's rasters by linear scan and remembers keys that failed. The pointers
 * handed back point into the vector, so adding or erasing a raster can invalidate them.
 */
#include "stage/render/picture_rasters.hpp"

#include <algorithm>
#include <cmath>

#include "stage/render/raster_plan.hpp"

namespace stage::render {

namespace {
constexpr std::size_t kFailedKeysKept = 16;
}

// Compares scale and pixel span but not version, so rasters of outdated content must be forgotten
// first.
RasterEntry* PictureRasters::exact(const RasterKey& needed) {
  for (auto& e : rasters)
    if (covers(e.key, needed)) return &e;
  return nullptr;
}

bool PictureRasters::holds(const RasterKey& key) const {
  return std::any_of(rasters.begin(), rasters.end(), [&](const RasterEntry& e) { return e.key == key; });
}

bool PictureRasters::hasFailed(const RasterKey& key) const {
  return std::find(failed.begin(), failed.end(), key) != failed.end();
}

void PictureRasters::rememberFailed(const RasterKey& key) {
  // The oldest key sits in front, so a seventeenth pushes out the first.
  if (failed.size() >= kFailedKeysKept) failed.erase(failed.begin());
  failed.push_back(key);
}

RasterEntry* PictureRasters::bestStandIn(const Rect& seen, double fullW) {
  RasterEntry* best = nullptr;
  double bestScore = 0;
  for (auto& e : rasters) {
    // One raster pixel in viewBox units: 100 units over 200 pixels lets an edge fall 0.5 short.
    double slackX = e.region.w / e.key.width(), slackY = e.region.h / e.key.height();
    if (e.region.x > seen.x + slackX || e.region.y > seen.y + slackY ||
        e.region.right() < seen.right() - slackX || e.region.bottom() < seen.bottom() - slackY)
      continue;
    // Half and double size both score 0.693 by logarithm; the penalty makes half 0.743.
    double ratio = e.key.fullW / fullW;
    // A sharper stand-in beats a blurrier one equally far off.
    double score = std::abs(std::log(ratio)) + (ratio < 1 ? 0.05 : 0.0);
    if (!best || score < bestScore) {
      best = &e;
      bestScore = score;
    }
  }
  return best;
}

// RasterCache::reclaimSlab spares this entry.
const RasterEntry* PictureRasters::latestWhole() const {
  const RasterEntry* latest = nullptr;
  for (const auto& e : rasters)
    if (e.key.whole() && (!latest || e.tex.lastUse() > latest->tex.lastUse())) latest = &e;
  return latest;
}

}  // namespace stage::render
