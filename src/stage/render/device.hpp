#pragma once
#include <SDL.h>

namespace stage::render {

// What the SDL renderer behind the output can do. The software renderer is
// the one the caching is tuned for (big copies cost it most, and making a
// texture costs it page faults); an accelerated one filters scaled copies
// and makes textures cheaply.
struct Device {
  SDL_Renderer* sdl = nullptr;
  bool software = false;
  bool targets = false;  // textures can be drawn into (glow layers need it)
  int maxTextureW = 16384, maxTextureH = 16384;

  static Device of(SDL_Renderer* sdl) {
    Device d;
    d.sdl = sdl;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl, &info) == 0) {
      d.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
      if (info.max_texture_width > 0) d.maxTextureW = info.max_texture_width;
      if (info.max_texture_height > 0) d.maxTextureH = info.max_texture_height;
    }
    d.targets = SDL_RenderTargetSupported(sdl) == SDL_TRUE;
    return d;
  }
};

}  // namespace stage::render
