#include "stage/render/raster_cache.hpp"

namespace stage::render {

namespace {
// A picture that has not been in the drawn display list for this many frames
// (a room left, a panel closed) lets go of its parsed documents and hit
// mask, which would otherwise pile up level after level. Coming back to it
// parses it again, under a millisecond a picture on average and mostly on
// the worker; its hit mask is made again when the pointer first reaches it.
constexpr std::uint64_t kReleaseAfterFrames = 120;
}  // namespace

PictureRasters& RasterCache::recordOf(const std::shared_ptr<const VectorArt>& art) {
  auto it = arts_.find(art);
  if (it == arts_.end()) it = arts_.try_emplace(std::weak_ptr<const VectorArt>(art)).first;
  return it->second;
}

LayerRecord* RasterCache::layerOf(const void* picture) {
  for (auto& [clip, rec] : layers_)
    if (&rec == picture) return &rec;
  return nullptr;
}

RasterEntry* RasterCache::upload(PictureRasters& rec, const Rect& vb, const RasterKey& key, const SDL_Surface& s,
                                 bool opaque, const SDL_Rect& core, const Device& device, TexturePool& pool,
                                 std::uint64_t frame) {
  if (pool.wantsSlab(s.w, s.h) && pool.empty()) reclaimSlab(pool, frame);
  return keep(rec, vb, key, CachedTexture::fromSurface(device.sdl, s, opaque, !device.software, &pool), core, frame);
}

RasterEntry* RasterCache::keep(PictureRasters& rec, const Rect& vb, const RasterKey& key, CachedTexture t,
                               const SDL_Rect& core, std::uint64_t frame) {
  if (!t) {
    rec.rememberFailed(key);
    return nullptr;
  }
  t.setCore(core);
  t.touch(frame);
  bytes_ += t.bytes();
  rec.rasters.push_back({key, regionOf(vb, key), std::move(t)});
  return &rec.rasters.back();
}

void RasterCache::forget(PictureRasters& rec, TexturePool& pool) {
  for (auto& e : rec.rasters) {
    bytes_ -= e.tex.bytes();
    e.tex.recycle(pool);
  }
  rec.rasters.clear();
  rec.failed.clear();
}

void RasterCache::reclaimSlab(TexturePool& pool, std::uint64_t frame) {
  RasterEntry* victim = nullptr;
  std::vector<RasterEntry>* from = nullptr;
  forEachRecord(*this, [&](PictureRasters& rec) {
    const RasterEntry* latestWhole = rec.latestWhole();
    for (auto& e : rec.rasters) {
      if (&e == latestWhole || e.tex.lastUse() + 1 >= frame || !pool.isSlab(e.tex)) continue;
      if (!victim || e.tex.lastUse() < victim->tex.lastUse()) {
        victim = &e;
        from = &rec.rasters;
      }
    }
  });
  if (!victim) return;
  bytes_ -= victim->tex.bytes();
  victim->tex.recycle(pool);
  from->erase(from->begin() + (victim - from->data()));
}

// What pictures gone from the screen parsed is freed by the worker: a
// room's worth takes milliseconds.
void RasterCache::releaseUnshown(std::uint64_t frame, RasterWorker& worker) {
  for (auto& [weak, rec] : arts_) {
    if (rec.lastShown + kReleaseAfterFrames >= frame) continue;
    if (auto art = weak.lock())
      if (auto parsed = art->release()) worker.discard(std::move(parsed));
  }
}

void RasterCache::dropExpired() {
  for (auto it = arts_.begin(); it != arts_.end();) {
    if (it->first.expired()) {
      for (auto& e : it->second.rasters) bytes_ -= e.tex.bytes();
      it = arts_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = layers_.begin(); it != layers_.end();) {
    if (it->first.expired()) {
      for (auto& e : it->second.art.rasters) bytes_ -= e.tex.bytes();
      it = layers_.erase(it);
    } else {
      ++it;
    }
  }
}

void RasterCache::collect(Evictables& out) const {
  forEachRecord(*this, [&](const PictureRasters& rec) {
    const RasterEntry* latestWhole = rec.latestWhole();
    for (const auto& e : rec.rasters) out.push_back({&e.tex, {e.tex.bytes(), e.tex.lastUse(), &e == latestWhole}});
  });
}

void RasterCache::drop(const Evicted& evicted) {
  forEachRecord(*this, [&](PictureRasters& rec) {
    for (auto it = rec.rasters.begin(); it != rec.rasters.end();) {
      if (!evicted.contains(&it->tex)) {
        ++it;
        continue;
      }
      bytes_ -= it->tex.bytes();
      it = rec.rasters.erase(it);
    }
  });
}

}  // namespace stage::render
