#include "stage/render/texture.hpp"

#include <algorithm>
#include <cmath>

namespace stage::render {

namespace {
// Smaller textures are cheap to make, and a pool of them would only hold memory.
constexpr long kPooledPixels = 256 * 256;
constexpr std::size_t kSpares = 4;
}  // namespace

TexturePtr TexturePool::take(int w, int h) {
  for (auto it = spares_.begin(); it != spares_.end(); ++it)
    if (it->w == w && it->h == h) {
      TexturePtr t = std::move(it->tex);
      bytes_ -= static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
      spares_.erase(it);
      return t;
    }
  return nullptr;
}

void TexturePool::give(TexturePtr t) {
  int w = 0, h = 0;
  if (!t || SDL_QueryTexture(t.get(), nullptr, nullptr, &w, &h) != 0) return;
  if (long(w) * h < kPooledPixels) return;
  if (spares_.size() >= kSpares) {
    bytes_ -= static_cast<std::size_t>(spares_.front().w) * static_cast<std::size_t>(spares_.front().h) * 4;
    spares_.erase(spares_.begin());
  }
  bytes_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  spares_.push_back({std::move(t), w, h});
}

void TexturePool::clear() {
  spares_.clear();
  bytes_ = 0;
}

CachedTexture CachedTexture::fromSurface(SDL_Renderer* r, const SDL_Surface& s, bool opaque, bool smooth,
                                         TexturePool* pool) {
  CachedTexture t;
  if (pool) t.tex_ = pool->take(s.w, s.h);
  // Creating the texture directly, rather than through
  // SDL_CreateTextureFromSurface, skips a format probe and a surface copy.
  if (!t.tex_) t.tex_.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.w, s.h));
  if (!t.tex_) return {};
  if (SDL_UpdateTexture(t.tex_.get(), nullptr, s.pixels, s.pitch) != 0) return {};
  SDL_SetTextureAlphaMod(t.tex_.get(), 255);
  SDL_SetTextureBlendMode(t.tex_.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.tex_.get(), smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  t.w_ = s.w;
  t.h_ = s.h;
  t.opaque_ = opaque;
  return t;
}

void CachedTexture::recycle(TexturePool& pool) {
  pool.give(std::move(tex_));
  *this = CachedTexture{};
}

void CachedTexture::prepare(double alpha) {
  auto a = static_cast<Uint8>(std::clamp(std::lround(alpha * 255.0), 0L, 255L));
  SDL_BlendMode mode = opaque_ && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (a != alphaMod_) {
    SDL_SetTextureAlphaMod(tex_.get(), a);
    alphaMod_ = a;
  }
  if (mode != mode_) {
    SDL_SetTextureBlendMode(tex_.get(), mode);
    mode_ = mode;
  }
}

}  // namespace stage::render
