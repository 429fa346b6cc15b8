/*
 * Finds a caption's texture by text, style and quantised scale, has the painter make it on a miss,
 * and keeps a running byte total. Entries are listed by address in collect and erased by address
 * in drop, which works because unordered_map keeps its elements in place even when it rehashes. A
 * pointer from textureFor therefore holds until drop erases that entry.
 */
#include "stage/render/caption_textures.hpp"

#include <algorithm>
#include <cmath>

#include "stage/render/content_hash.hpp"
#include "stage/render/raster_plan.hpp"

namespace stage::render {

namespace {
constexpr double kTextScaleSteps = 32;
constexpr int kTextMaxSide = 4096;
}  // namespace

std::size_t CaptionTextures::KeyHash::operator()(const Key& k) const {
  ContentHash m;
  m.add(k.text);
  m.add(k.style);
  // Scales below 1 give negative steps (0.5 is -32); the cast wraps them to distinct values.
  m.add(static_cast<std::uint64_t>(k.scaleStep));
  return static_cast<std::size_t>(m.h);
}

CachedTexture* CaptionTextures::textureFor(const TextContent& t, const Affine& m, const SDL_Rect& bounds,
                                           SDL_Renderer* sdl) {
  if (t.text.empty() || t.style.boxW <= 0 || t.style.boxH <= 0) return nullptr;
  const Rect box{0, 0, t.style.boxW, t.style.boxH};
  if (!m.mapRect(box).intersects(toRect(bounds)) || !m.invertible()) return nullptr;
  double scale = std::max(m.scaleX(), m.scaleY());
  double side = std::max(box.w, box.h);
  scale = std::min(scale, kTextMaxSide / side);
  if (scale * side < 1) return nullptr;
  // With a longer side of 300 the scale is capped at 13.65, whose nearest step is 121. That would
  // paint 4125 pixels, so the loop goes down to 120, about 4036.
  int step = int(std::lround(std::log2(scale) * kTextScaleSteps));
  // Stepping up past the cap would make a caption bigger than a texture may be.
  while (std::exp2(step / kTextScaleSteps) * side > kTextMaxSide) --step;
  Key key{t.text, t.style, step};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    SurfacePtr s = painter_ ? painter_(t, std::exp2(step / kTextScaleSteps)) : nullptr;
    if (!s) return nullptr;
    CachedTexture tex = CachedTexture::fromSurface(sdl, *s, false, true);
    if (!tex) return nullptr;
    bytes_ += tex.bytes();
    it = texts_.emplace(std::move(key), std::move(tex)).first;
  }
  return &it->second;
}

void CaptionTextures::collect(Evictables& out) const {
  for (const auto& [key, tex] : texts_) out.push_back({&tex, {tex.bytes(), tex.lastUse(), false}});
}

void CaptionTextures::drop(const Evicted& evicted) {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (!evicted.contains(&it->second)) {
      ++it;
      continue;
    }
    // The size must be read before erase destroys the texture.
    bytes_ -= it->second.bytes();
    it = texts_.erase(it);
  }
}

}  // namespace stage::render
