#pragma once
#include <cstdint>

struct SDL_Surface;

namespace stage::render {

// Cairo paints premultiplied ARGB; SDL blends straight alpha on every
// renderer (the software one has no premultiplied mode), so every raster the
// renderer keeps is converted once, when it is made.
void unpremultiply(SDL_Surface& s);

// No pixel lets anything behind it show through: such a raster may be copied
// without blending, which is several times cheaper on the software renderer.
bool fullyOpaque(const SDL_Surface& s);

}  // namespace stage::render
