/*
 * Wraps SDL textures for the renderer and reuses the big ones. A raster large enough for a slab
 * takes a spare from the pool, is filled in its top left corner, and returns through recycle() and
 * give() once it is dropped. Both factories leave SDL's alpha and blend state equal to the
 * members' defaults, which lets prepare() and setMode() send only the changes.
 */
#include "stage/render/texture.hpp"

#include <algorithm>
#include <cmath>

namespace stage::render {

namespace {
// Below this a raster is cheap to make and a slab would mostly waste memory.
constexpr long kSlabMinPixels = 512 * 512;
constexpr std::size_t kSpares = 6;

// Counts the whole texture at 4 bytes a pixel, so a small picture in a slab is charged for the
// full slab.
std::size_t bytesOf(SDL_Texture* t) {
  int w = 0, h = 0;
  if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return 0;
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}
}  // namespace

// Spares of the old size are freed here; slabs still in use are turned away by give() later, as
// their size no longer matches.
void TexturePool::setSlab(int w, int h) {
  if (w == slabW_ && h == slabH_) return;
  slabW_ = w;
  slabH_ = h;
  spares_.clear();
}

bool TexturePool::wantsSlab(int w, int h) const {
  // Widened to long before multiplying. 512 x 512 just qualifies, 1000 x 200 (200,000 pixels) does
  // not.
  return long(w) * h >= kSlabMinPixels && w <= slabW_ && h <= slabH_;
}

long TexturePool::slabMinPixels() { return kSlabMinPixels; }

bool TexturePool::isSlab(const CachedTexture& t) const {
  int w = 0, h = 0;
  return t && SDL_QueryTexture(t.get(), nullptr, nullptr, &w, &h) == 0 && w == slabW_ && h == slabH_;
}

TexturePtr TexturePool::take(SDL_Renderer* r, int w, int h) {
  bool slab = wantsSlab(w, h);
  if (slab && !spares_.empty()) {
    TexturePtr t = std::move(spares_.back());
    spares_.pop_back();
    return t;
  }
  if (slab) return TexturePtr(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, slabW_, slabH_));
  return TexturePtr(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
}

TexturePtr TexturePool::takeSpare() {
  if (spares_.empty()) return nullptr;
  TexturePtr t = std::move(spares_.back());
  spares_.pop_back();
  return t;
}

// Owns `t` by value, so a texture that is not kept is destroyed on return.
void TexturePool::give(TexturePtr t) {
  int w = 0, h = 0;
  if (!t || SDL_QueryTexture(t.get(), nullptr, nullptr, &w, &h) != 0) return;
  if (w != slabW_ || h != slabH_ || spares_.size() >= kSpares) return;
  spares_.push_back(std::move(t));
}

void TexturePool::stock(SDL_Renderer* r, std::size_t count) {
  count = std::min(count, kSpares);
  while (slabW_ > 0 && spares_.size() < count) {
    TexturePtr t(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, slabW_, slabH_));
    // Without this exit a failing allocation would loop forever.
    if (!t) return;
    spares_.push_back(std::move(t));
  }
}

std::size_t TexturePool::slabBytes() const {
  return static_cast<std::size_t>(slabW_) * static_cast<std::size_t>(slabH_) * 4;
}

std::size_t TexturePool::bytes() const { return spares_.size() * slabBytes(); }

CachedTexture CachedTexture::fromSurface(SDL_Renderer* r, const SDL_Surface& s, bool opaque, bool smooth,
                                         TexturePool* pool) {
  CachedTexture t;
  // Creating the texture directly, rather than through
  // SDL_CreateTextureFromSurface, skips a format probe and a surface copy.
  if (pool)
    t.tex_ = pool->take(r, s.w, s.h);
  else
    t.tex_.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.w, s.h));
  if (!t.tex_) return {};
  // A slab may be bigger than the surface; updating all of it would read past the surface's
  // pixels.
  SDL_Rect area{0, 0, s.w, s.h};
  if (SDL_UpdateTexture(t.tex_.get(), &area, s.pixels, s.pitch) != 0) return {};
  // A reused slab still carries the modulation and blend mode of its last picture.
  SDL_SetTextureAlphaMod(t.tex_.get(), 255);
  SDL_SetTextureBlendMode(t.tex_.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.tex_.get(), smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  t.w_ = s.w;
  t.h_ = s.h;
  t.bytes_ = bytesOf(t.tex_.get());
  t.opaque_ = opaque;
  return t;
}

CachedTexture CachedTexture::fromTexture(TexturePtr tex, int w, int h, bool opaque, bool smooth) {
  CachedTexture t;
  if (!tex) return t;
  t.tex_ = std::move(tex);
  SDL_SetTextureAlphaMod(t.tex_.get(), 255);
  SDL_SetTextureBlendMode(t.tex_.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.tex_.get(), smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  t.w_ = w;
  t.h_ = h;
  t.bytes_ = bytesOf(t.tex_.get());
  t.opaque_ = opaque;
  return t;
}

// Zeroes bytes() too, so callers subtract it from their total first.
void CachedTexture::recycle(TexturePool& pool) {
  pool.give(std::move(tex_));
  *this = CachedTexture{};
}

void CachedTexture::prepare(double alpha) {
  // Rounds before the opaque test: 0.999 gives 255 and can still replace, 0.5 gives 128 and
  // blends.
  auto a = static_cast<Uint8>(std::clamp(std::lround(alpha * 255.0), 0L, 255L));
  SDL_BlendMode mode = opaque_ && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (a != alphaMod_) {
    SDL_SetTextureAlphaMod(tex_.get(), a);
    alphaMod_ = a;
  }
  setMode(mode);
}

void CachedTexture::setMode(SDL_BlendMode mode) {
  if (mode == mode_) return;
  SDL_SetTextureBlendMode(tex_.get(), mode);
  mode_ = mode;
}

}  // namespace stage::render
