#include "stage/render/picture_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "stage/render/raster_plan.hpp"

namespace stage::render {

void PictureDrawing::dropAhead() {
  for (auto& made : ahead_) handOff_.worker().discard(std::move(made.raster.surface));
  ahead_.clear();
}

void PictureDrawing::draw(const Clip& c, const std::shared_ptr<const VectorArt>& art, const DrawState& f,
                          const FrameInfo& frame) {
  PictureRasters& rec = cache_.recordOf(art);
  // Scrolled out of view is still part of the screen.
  rec.lastShown = frame.number;
  std::optional<RasterPlan> p = planRaster(art.get(), 0, art->viewBox(), f.m, f.bounds, frame.output);
  if (!p) return;
  if (RasterEntry* e = rec.exact(p->needed)) {
    out_.drawTexture(e->tex, e->region, p->seen, f, frame.number);
    return;
  }

  RasterEntry* standIn = rec.bestStandIn(p->seen, p->fullW);
  bool failed = rec.hasFailed(p->want);
  if (standIn) {
    if (!failed && !handOff_.arriving(p->want)) handOff_.request({art, nullptr, p->want, &c, Urgency::Shown});
    out_.drawTexture(standIn->tex, standIn->region, p->seen, f, frame.number);
    if (f.complete) *f.complete = false;
    return;
  }
  if (failed) return;

  RasterEntry* e = rasterise(rec, art, p->want, frame.number);
  if (!e) return;
  out_.drawTexture(e->tex, e->region, p->seen, f, frame.number);
  if (!p->want.whole() &&
      std::none_of(rec.rasters.begin(), rec.rasters.end(), [](auto& r) { return r.key.whole(); })) {
    // A small picture of the whole stands in later while the view moves.
    double fullH = p->want.fullH;
    double k = std::min(1.0, std::sqrt(frame.area / (p->fullW * fullH)));
    int ow = std::max(1, int(std::lround(p->fullW * k))), oh = std::max(1, int(std::lround(fullH * k)));
    handOff_.request({art, nullptr, RasterKey{art.get(), ow, oh, 0, 0, ow, oh}, &rec, Urgency::Shown});
  }
}

RasterEntry* PictureDrawing::rasterise(PictureRasters& rec, const std::shared_ptr<const VectorArt>& art,
                                       const RasterKey& key, std::uint64_t frame) {
  Raster r;
  auto made = std::find_if(ahead_.begin(), ahead_.end(), [&](const RastersAhead::Made& m) { return m.key == key; });
  if (made != ahead_.end()) {
    r = std::move(made->raster);
    ahead_.erase(made);
  } else {
    r = rasterOf(*art, key);
    if (!r.surface) {
      rec.rememberFailed(key);
      return nullptr;
    }
  }
  TexturePool& pool = slabs_.pool();
  RasterEntry* e = cache_.upload(rec, art->viewBox(), key, *r.surface, r.opaque, r.core, out_.device(), pool, frame);
  handOff_.worker().discard(std::move(r.surface));
  // This frame already waits for a big picture drawn on the spot; making
  // spare slabs now spares the first zoom into it the same wait. As many as
  // the cache bound leaves room for: slabs made only to be freed again at
  // the end of the frame would cost the time and raise the process's peak
  // for nothing.
  if (pool.wantsSlab(key.width(), key.height()) && pool.slabBytes() != 0)
    slabs_.stock(out_.device().sdl, room_() / pool.slabBytes());
  return e;
}

}  // namespace stage::render
