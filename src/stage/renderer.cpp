#include "stage/renderer.hpp"

#include <SDL.h>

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
#include "stage/render/picture_drawing.hpp"
#include "stage/render/raster_cache.hpp"
#include "stage/render/raster_plan.hpp"
#include "stage/render/slab_stock.hpp"
#include "stage/text_engine.hpp"
#include "stage/vector_art.hpp"

namespace stage {

using render::DrawState;

namespace {
// Pictures that left the display list are looked at every this many frames
// (see RasterCache::releaseUnshown).
constexpr std::uint64_t kReleaseSweepFrames = 30;
}  // namespace

// The traversal of the display list, and what each node it meets is drawn
// with: pictures from the raster cache, rooms through layer flattening,
// captions and glows from caches of their own. Once a frame, the worker's
// rasters are taken in first and the caches trimmed to their bound last.
struct Renderer::Impl {
  Impl(SDL_Renderer* r, CaptionPainter t)
      : device(render::Device::of(r)),
        out(device),
        captions(std::move(t)),
        slabs(device.software),
        layers(cache, slabs, handOff, out),
        pictures(cache, slabs, handOff, out, [this] { return slabRoom(); }) {}

  const render::Device device;
  render::Compositor out;
  render::RasterCache cache;
  render::CaptionTextures captions;
  render::GlowLayers glows;
  render::SlabStock slabs;
  StageFormat format;  // of the stage whose units the display list is in
  std::size_t limit = render::kDefaultCacheLimit;
  render::FrameInfo frame;
  render::WorkerHandOff handOff;  // last but for its users: stopped before the caches it feeds go
  render::LayerFlattening layers;
  render::PictureDrawing pictures;

  // ------------------------------------------------------------ frame

  void draw(const Clip& root, int pw, int ph) {
    ++frame.number;
    slabs.fitOutput(pw, ph, handOff.worker());
    handOff.takeIn(false, cache, slabs, device, frame.number);
    frame.scaleX = pw / format.width;
    frame.scaleY = ph / format.height;
    frame.area = double(pw) * double(ph);
    frame.output = {pw, ph, device.maxTextureW, device.maxTextureH};
    out.beginFrame(pw, ph);
    DrawState f;
    f.m = Affine{frame.scaleX, 0, 0, frame.scaleY, 0, 0};
    f.bounds = {0, 0, pw, ph};
    drawNode(root, f);
    pictures.dropAhead();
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
            if (content.art) pictures.draw(c, content.art, f, frame);
          } else if constexpr (std::is_same_v<T, TextContent>) {
            drawText(content, f);
          }
        },
        c.content());
    for (const auto& child : c.children()) drawNode(*child, f);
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
  render::CacheBudget budget() const { return render::budgetFor(limit, frame.area / (format.width * format.height)); }

  std::size_t heldBytes() const { return cache.bytes() + captions.bytes() + glows.bytes(); }

  // What the hard bound leaves for spare slabs.
  std::size_t slabRoom() const {
    const std::size_t bound = budget().hard, used = heldBytes() + slabs.spareBytes();
    return used < bound ? bound - used : 0;
  }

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

void Renderer::setStage(const StageFormat& stage) { impl_->format = stage; }
void Renderer::draw(const Clip& root, int pixelW, int pixelH) { impl_->draw(root, pixelW, pixelH); }
void Renderer::useAhead(RastersAhead ahead) { impl_->pictures.useAhead(std::move(ahead.made_)); }
bool Renderer::busy() const { return impl_->handOff.busy(); }
void Renderer::flush() { impl_->flush(); }
std::size_t Renderer::cachedBytes() const { return impl_->heldBytes() + impl_->slabs.spareBytes(); }
void Renderer::setCacheLimit(std::size_t bytes) {
  impl_->limit = bytes;
  impl_->trim();
}

}  // namespace stage
