#include "stage/renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "stage/render/caption_textures.hpp"
#include "stage/render/compositor.hpp"
#include "stage/render/device.hpp"
#include "stage/render/eviction.hpp"
#include "stage/render/frame_info.hpp"
#include "stage/render/glow_layers.hpp"
#include "stage/render/hand_off.hpp"
#include "stage/render/layer_flattening.hpp"
#include "stage/render/raster_cache.hpp"
#include "stage/render/raster_plan.hpp"
#include "stage/render/rasters_ahead.hpp"
#include "stage/render/slab_stock.hpp"
#include "stage/text_engine.hpp"
#include "stage/vector_art.hpp"

namespace stage {

using render::DrawState;
using render::RasterEntry;
using render::RasterKey;
using render::RasterPlan;
using render::Urgency;

namespace {
// Pictures that left the display list are looked at every this many frames
// (see RasterCache::releaseUnshown).
constexpr std::uint64_t kReleaseSweepFrames = 30;
}  // namespace

// The traversal of the display list, and what each node it meets is drawn
// with: pictures through the raster cache, rooms through layer flattening,
// captions and glows through their own caches.
struct Renderer::Impl {
  Impl(SDL_Renderer* r, CaptionPainter t)
      : device(render::Device::of(r)),
        out(device),
        captions(std::move(t)),
        slabs(device.software),
        layers(cache, slabs, handOff, out) {}

  const render::Device device;
  render::Compositor out;
  render::RasterCache cache;
  render::CaptionTextures captions;
  render::GlowLayers glows;
  render::SlabStock slabs;
  StageFormat stage;
  std::size_t limit = render::kDefaultCacheLimit;
  render::FrameInfo frame;
  std::vector<RastersAhead::Made> ahead;  // for the next frame only
  render::WorkerHandOff handOff;  // last but for its users: stopped before the caches it feeds go
  render::LayerFlattening layers;

  // ------------------------------------------------------------ frame

  void draw(const Clip& root, int pw, int ph) {
    ++frame.number;
    slabs.fitOutput(pw, ph, handOff.worker());
    handOff.takeIn(false, cache, slabs, device, frame.number);
    frame.scaleX = pw / stage.width;
    frame.scaleY = ph / stage.height;
    frame.area = double(pw) * double(ph);
    frame.output = {pw, ph, device.maxTextureW, device.maxTextureH};
    out.beginFrame(pw, ph);
    DrawState f;
    f.m = Affine{frame.scaleX, 0, 0, frame.scaleY, 0, 0};
    f.bounds = {0, 0, pw, ph};
    drawNode(root, f);
    for (auto& made : ahead) handOff.worker().discard(std::move(made.raster.surface));
    ahead.clear();
    out.beforeCopy(false);
    trim();
    if (frame.number % kReleaseSweepFrames == 0) cache.releaseUnshown(frame.number, handOff.worker());
  }

  void drawNode(const Clip& c, const DrawState& parent) {
    if (!c.visible()) return;
    DrawState f = parent;
    f.alpha = parent.alpha * c.alpha();
    if (f.alpha <= 0) return;
    f.m = parent.m * c.localMatrix();
    if (c.glow() && device.targets) {
      glows.draw(c, f, frame, handOff.generation(), out,
                 [this](const Clip& inner, const DrawState& s) { drawOwn(inner, s); });
      return;
    }
    if (layers.draw(c, f, frame)) return;
    drawOwn(c, f);
  }

  void drawOwn(const Clip& c, const DrawState& f) {
    std::visit(
        [&](const auto& content) {
          using T = std::decay_t<decltype(content)>;
          if constexpr (std::is_same_v<T, GraphicContent>) {
            if (content.art) drawGraphic(c, content.art, f);
          } else if constexpr (std::is_same_v<T, TextContent>) {
            drawText(content, f);
          }
        },
        c.content());
    for (const auto& child : c.children()) drawNode(*child, f);
  }

  // ------------------------------------------------------------ pictures

  void drawGraphic(const Clip& c, const std::shared_ptr<const VectorArt>& art, const DrawState& f) {
    render::PictureRasters& rec = cache.recordOf(art);
    // Scrolled out of view is still part of the screen.
    rec.lastShown = frame.number;
    std::optional<RasterPlan> p = render::planRaster(art.get(), 0, art->viewBox(), f.m, f.bounds, frame.output);
    if (!p) return;
    if (RasterEntry* e = rec.exact(p->needed)) {
      out.drawTexture(e->tex, e->region, p->seen, f, frame.number);
      return;
    }

    RasterEntry* standIn = rec.bestStandIn(p->seen, p->fullW);
    bool failed = rec.hasFailed(p->want);
    if (standIn) {
      if (!failed && !handOff.arriving(p->want)) handOff.request({art, nullptr, p->want, &c, Urgency::Shown});
      out.drawTexture(standIn->tex, standIn->region, p->seen, f, frame.number);
      if (f.complete) *f.complete = false;
      return;
    }
    if (failed) return;

    // Nothing of this picture is cached yet: draw it now, so it never pops
    // in a frame late.
    RasterEntry* e = rasterise(rec, art, p->want);
    if (!e) return;
    out.drawTexture(e->tex, e->region, p->seen, f, frame.number);
    if (!p->want.whole() &&
        std::none_of(rec.rasters.begin(), rec.rasters.end(), [](auto& r) { return r.key.whole(); })) {
      // A small picture of the whole stands in later while the view moves.
      double fullH = p->want.fullH;
      double k = std::min(1.0, std::sqrt(frame.area / (p->fullW * fullH)));
      int ow = std::max(1, int(std::lround(p->fullW * k))), oh = std::max(1, int(std::lround(fullH * k)));
      handOff.request({art, nullptr, RasterKey{art.get(), ow, oh, 0, 0, ow, oh}, &rec, Urgency::Shown});
    }
  }

  RasterEntry* rasterise(render::PictureRasters& rec, const std::shared_ptr<const VectorArt>& art,
                         const RasterKey& key) {
    render::Raster r;
    auto made = std::find_if(ahead.begin(), ahead.end(), [&](const RastersAhead::Made& m) { return m.key == key; });
    if (made != ahead.end()) {
      r = std::move(made->raster);
      ahead.erase(made);
    } else {
      r = render::rasterOf(*art, key);
      if (!r.surface) {
        rec.rememberFailed(key);
        return nullptr;
      }
    }
    RasterEntry* e =
        cache.upload(rec, art->viewBox(), key, *r.surface, r.opaque, r.core, device, slabs.pool(), frame.number);
    handOff.worker().discard(std::move(r.surface));
    // This frame already waits for a big picture drawn on the spot; making
    // spare slabs now spares the first zoom into it the same wait.
    if (slabs.pool().wantsSlab(key.width(), key.height())) stockSlabs();
    return e;
  }

  // Spare slabs for the zoom to come, as many as the cache bound leaves room
  // for: slabs made only to be freed again at the end of the frame would
  // cost the time and raise the process's peak for nothing.
  void stockSlabs() {
    const std::size_t bound = budget().hard, slab = slabs.pool().slabBytes();
    std::size_t used = heldBytes() + slabs.spareBytes();
    if (slab == 0 || used >= bound) return;
    slabs.stock(device.sdl, (bound - used) / slab);
  }

  // ------------------------------------------------------------ captions

  void drawText(const TextContent& t, const DrawState& f) {
    render::CachedTexture* tex = captions.textureFor(t, f.m, f.bounds, device.sdl);
    if (!tex) return;
    const Rect box{0, 0, t.style.boxW, t.style.boxH};
    Rect seen = f.m.inverse().mapRect(render::toRect(f.bounds)).intersected(box);
    out.drawTexture(*tex, box, seen, f, frame.number);
  }

  // ------------------------------------------------------------ cache bound

  void trim() {
    cache.dropExpired();
    glows.dropExpired();
    // The textures of all kinds, with what the bound needs to know of each.
    render::Evictables held;
    cache.collect(held);
    captions.collect(held);
    glows.collect(held);
    const render::Evicted evict =
        render::chooseEvictions(held, heldBytes(), slabs, handOff.worker(), frame.number, budget());
    if (evict.empty()) return;
    cache.drop(evict);
    captions.drop(evict);
    glows.drop(evict);
  }

  // Scaled with the output's pixels; as for the stage's size until the
  // first frame.
  render::CacheBudget budget() const { return render::budgetFor(limit, frame.area / (stage.width * stage.height)); }

  std::size_t heldBytes() const { return cache.bytes() + captions.bytes() + glows.bytes(); }

  void flush() {
    handOff.waitIdle();
    handOff.takeIn(true, cache, slabs, device, frame.number);
  }
};

Renderer::Renderer(SDL_Renderer* sdl, TextEngine& text)
    : Renderer(sdl, [&text](const TextContent& t, double scale) { return text.render(t, scale); }) {}
Renderer::Renderer(SDL_Renderer* sdl, CaptionPainter captions)
    : impl_(std::make_unique<Impl>(sdl, std::move(captions))) {}
Renderer::~Renderer() = default;

void Renderer::setStage(const StageFormat& stage) { impl_->stage = stage; }
void Renderer::draw(const Clip& root, int pixelW, int pixelH) { impl_->draw(root, pixelW, pixelH); }
void Renderer::useAhead(RastersAhead ahead) { impl_->ahead = std::move(ahead.made_); }
bool Renderer::busy() const { return impl_->handOff.busy(); }
void Renderer::flush() { impl_->flush(); }
std::size_t Renderer::cachedBytes() const { return impl_->heldBytes() + impl_->slabs.spareBytes(); }
void Renderer::setCacheLimit(std::size_t bytes) {
  impl_->limit = bytes;
  impl_->trim();
}

}  // namespace stage
