#include "stage/render/hand_off.hpp"

#include <algorithm>

namespace stage::render {

namespace {
// How long a raster on show may wait for a slab to be free before one is made.
constexpr int kSlabWaitFrames = 8;
}  // namespace

bool WorkerHandOff::arriving(const RasterKey& key) const {
  return std::any_of(arrived_.begin(), arrived_.end(), [&](const auto& r) { return r.job.key == key; });
}

void WorkerHandOff::takeIn(bool all, RasterCache& cache, SlabStock& slabs, const Device& device,
                           std::uint64_t frame) {
  TexturePool& pool = slabs.pool();
  // A spare slab, or one that can be reclaimed.
  auto hasSlab = [&] {
    if (pool.empty()) cache.reclaimSlab(pool, frame);
    return !pool.empty();
  };
  for (auto& r : worker_.takeFinished()) arrived_.push_back(std::move(r));
  if (!arrived_.empty()) ++generation_;
  bool tookBig = false;
  std::vector<RasterResult> later;
  for (auto& r : arrived_) {
    // Written into a landing: nothing left to copy.
    bool big = !r.landed && r.surface && pool.wantsSlab(r.surface->w, r.surface->h);
    if (big && tookBig && !all) {
      later.push_back(std::move(r));
      continue;
    }
    PictureRasters* rec = nullptr;
    Rect vb;
    if (r.job.layer) {
      // A layer whose pictures changed meanwhile has no use for it.
      LayerRecord* layer = cache.layerOf(r.job.key.picture);
      if (layer && layer->content == r.job.key.version) {
        rec = &layer->art;
        vb = layer->bounds;
      }
    } else if (r.job.art) {
      rec = &cache.recordOf(r.job.art);
      vb = r.job.art->viewBox();
    }
    bool have = rec && rec->holds(r.job.key);
    if (r.landed) {
      TexturePtr tex = slabs.claimLanding(r.landed);
      if (!tex) continue;
      if (rec && !have)
        cache.keep(*rec, vb, r.job.key,
                   CachedTexture::fromTexture(std::move(tex), r.w, r.h, r.opaque, !device.software), r.core, frame);
      else
        pool.give(std::move(tex));
      continue;
    }
    if (rec && !r.surface) rec->rememberFailed(r.job.key);
    if (rec && r.surface && !have) {
      // Making a new big texture costs the frame several milliseconds: a
      // raster made in case it is wanted goes without, and one on show
      // waits a few frames for a slab that is not drawn any more.
      bool spare = r.job.art && r.job.urgency == Urgency::Spare;
      if (big && !hasSlab()) {
        if (spare) {
          worker_.discard(std::move(r.surface));
          continue;
        }
        if (!all && r.waited < kSlabWaitFrames) {
          ++r.waited;
          later.push_back(std::move(r));
          continue;
        }
      }
      tookBig = tookBig || big;
      cache.upload(*rec, vb, r.job.key, *r.surface, r.opaque, r.core, device, pool, frame);
    }
    worker_.discard(std::move(r.surface));
  }
  arrived_ = std::move(later);
  slabs.offerLandings(worker_, [&] { cache.reclaimSlab(pool, frame); });
}

}  // namespace stage::render
