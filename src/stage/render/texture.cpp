#include "stage/render/texture.hpp"

#include <algorithm>
#include <cmath>

namespace stage::render {

CachedTexture CachedTexture::fromSurface(SDL_Renderer* r, const SDL_Surface& s, bool opaque, bool smooth) {
  CachedTexture t;
  // Creating the texture directly, rather than through
  // SDL_CreateTextureFromSurface, skips a format probe and a surface copy.
  t.tex_.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.w, s.h));
  if (!t.tex_) return {};
  if (SDL_UpdateTexture(t.tex_.get(), nullptr, s.pixels, s.pitch) != 0) return {};
  SDL_SetTextureBlendMode(t.tex_.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.tex_.get(), smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  t.w_ = s.w;
  t.h_ = s.h;
  t.opaque_ = opaque;
  return t;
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
