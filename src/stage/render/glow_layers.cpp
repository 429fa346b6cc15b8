/*
 * Draws glowing clips from kept layers, one per clip, each holding the finished picture of shape
 * and glow. Drawing works out the layer's rectangle around the clip's origin, compares a key of
 * content, matrix, glow and rectangle with the kept entry, and rebuilds the layer only when they
 * differ or a better one may be had. Rebuilding has the caller's callback draw the subtree into a
 * target texture, reads the pixels back and composes the glow on the CPU. The byte count changes
 * along with the map, so whoever bounds the caches can weigh these textures and have some dropped.
 */
#include "stage/render/glow_layers.hpp"

#include <cmath>
#include <type_traits>
#include <variant>
#include <vector>

#include "stage/render/content_hash.hpp"
#include "stage/render/raster_plan.hpp"

namespace stage::render {

namespace {

// The subtree as drawn: a glow layer is kept while this stays the same.
void fingerprint(const Clip& c, ContentHash& m) {
  // The node's own revision is not added here, only those of its children, so for the glowing clip
  // itself just its content counts.
  std::visit(
      [&](const auto& content) {
        using T = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<T, GraphicContent>) {
          m.add(content.art.get());
        } else if constexpr (std::is_same_v<T, TextContent>) {
          m.add(content.text);
          m.add(content.style);
        }
      },
      c.content());
  // Any change below bumps that node's revision; adding or removing one
  // changes the list of nodes.
  for (const auto& child : c.children()) {
    m.add(child.get());
    m.add(child->revision());
    fingerprint(*child, m);
  }
}

}  // namespace

void GlowLayers::draw(const Clip& c, const DrawState& f, const FrameInfo& frame, std::uint64_t generation,
                      Compositor& out, const DrawSubtree& subtree) {
  const Device& device = out.device();
  const Glow& glow = *c.glow();
  GlowPass pass = glowPass(glow, frame.scaleX, frame.scaleY);
  Rect local = c.localBounds();
  if (local.empty()) return;
  Affine lin = f.m;
  lin.tx = lin.ty = 0;
  // The layer is drawn relative to the clip's origin rounded to a pixel, so
  // moving a glowing clip about reuses it.
  int ox = int(std::lround(f.m.tx)), oy = int(std::lround(f.m.ty));
  Rect shape = lin.mapRect(local);
  // Negated so that a NaN size returns here too, before the casts to int below.
  if (!(shape.w < kLargestSide && shape.h < kLargestSide)) return;
  int rx = reachX(pass), ry = reachY(pass);
  // Floor and ceil round outwards: a shape from -10.5 to 10.5 with a reach of 4 gives x = -15 and
  // w = 30.
  SDL_Rect layer{int(std::floor(shape.x)) - rx, int(std::floor(shape.y)) - ry, 0, 0};
  layer.w = int(std::ceil(shape.right())) + rx - layer.x;
  layer.h = int(std::ceil(shape.bottom())) + ry - layer.y;
  // A glowing picture far bigger than the output gets a layer only where it is seen.
  SDL_Rect seen{f.bounds.x - ox - rx, f.bounds.y - oy - ry, f.bounds.w + 2 * rx, f.bounds.h + 2 * ry};
  SDL_Rect onScreen{};
  if (!SDL_IntersectRect(&layer, &seen, &onScreen)) return;
  // On an 800 x 600 output the cut starts above 1,920,000 pixels. A cut layer depends on where the
  // clip stands, so moving the clip can then force a new one.
  if (double(layer.w) * layer.h > 4 * frame.area || layer.w > device.maxTextureW || layer.h > device.maxTextureH)
    layer = onScreen;
  if (layer.w > device.maxTextureW || layer.h > device.maxTextureH) return;

  ContentHash content;
  fingerprint(c, content);
  Key key{content.h, lin.a, lin.b, lin.c, lin.d, glow, layer.x, layer.y, layer.w, layer.h};
  std::weak_ptr<const Clip> self = c.weak_from_this();
  // A clip no shared_ptr owns cannot be a key of the map; its layer is made for this call alone.
  Entry scratch;
  Entry* entry = &scratch;
  if (!self.expired()) entry = &glows_[self];
  // An incomplete layer is remade only once the generation has moved on, while one without a
  // texture is tried again at each draw.
  bool stale = !entry->tex || !(entry->key == key) || (!entry->complete && entry->generation != generation);
  if (stale) {
    bool counted = entry != &scratch;
    if (counted) bytes_ -= entry->tex.bytes();
    *entry = make(c, lin, layer, pass, generation, out, subtree);
    entry->key = key;
    if (counted) bytes_ += entry->tex.bytes();
  }
  if (!entry->tex) return;
  // Inside another glow's layer this marks the outer one incomplete too, so both are made again.
  if (f.complete && !entry->complete) *f.complete = false;
  entry->tex.touch(frame.number);
  // Alpha is applied at the copy and is not in the key, so a fading clip reuses its layer.
  entry->tex.prepare(f.alpha);
  SDL_Rect dst{ox + layer.x, oy + layer.y, layer.w, layer.h};
  out.beforeCopy(false);
  SDL_RenderCopy(device.sdl, entry->tex.get(), nullptr, &dst);
}

GlowLayers::Entry GlowLayers::make(const Clip& c, const Affine& lin, const SDL_Rect& layer, const GlowPass& pass,
                                   std::uint64_t generation, Compositor& out, const DrawSubtree& subtree) {
  SDL_Renderer* sdl = out.device().sdl;
  Entry e;
  e.generation = generation;
  TexturePtr target(SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, layer.w, layer.h));
  if (!target) return e;
  // With nested glows this is the outer layer's target, which must be back in place before
  // returning.
  SDL_Texture* previous = SDL_GetRenderTarget(sdl);
  SDL_SetRenderTarget(sdl, target.get());
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
  SDL_RenderClear(sdl);
  bool complete = true;
  DrawState inner;
  inner.m = Affine{1, 0, 0, 1, double(-layer.x), double(-layer.y)} * lin;
  inner.alpha = 1;  // the clip's own alpha applies to the finished layer
  inner.bounds = {0, 0, layer.w, layer.h};
  inner.complete = &complete;
  out.enterLayer();
  subtree(c, inner);
  out.leaveLayer();
  // Blending onto a transparent target leaves premultiplied colour there.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layer.w) * static_cast<std::size_t>(layer.h));
  // Reads the current target, so it comes before the switch back; the pitch is in bytes here but
  // in words for composeGlow.
  int read = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), layer.w * 4);
  SDL_SetRenderTarget(sdl, previous);
  if (read != 0) return e;
  SurfacePtr s = composeGlow(pixels.data(), layer.w, layer.h, layer.w, pass);
  if (!s) return e;
  e.tex = CachedTexture::fromSurface(sdl, *s, false, !out.device().software);
  e.complete = complete;
  return e;
}

void GlowLayers::dropExpired() {
  for (auto it = glows_.begin(); it != glows_.end();) {
    if (it->first.expired()) {
      bytes_ -= it->second.tex.bytes();
      it = glows_.erase(it);
    } else {
      ++it;
    }
  }
}

// The texture's address identifies an entry to drop(); map nodes stay put, so it holds until the
// entry is erased.
void GlowLayers::collect(Evictables& out) const {
  for (const auto& [clip, g] : glows_) out.push_back({&g.tex, {g.tex.bytes(), g.tex.lastUse(), false}});
}

void GlowLayers::drop(const Evicted& evicted) {
  for (auto it = glows_.begin(); it != glows_.end();) {
    if (!evicted.contains(&it->second.tex)) {
      ++it;
      continue;
    }
    bytes_ -= it->second.tex.bytes();
    it = glows_.erase(it);
  }
}

}  // namespace stage::render
