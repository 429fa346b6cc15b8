#pragma once
#include <cstdint>

struct SDL_Surface;

namespace stage::render {

// Cairo paints premultiplied ARGB; SDL blends straight alpha on every
// renderer (the software one has no premultiplied mode), so every raster the
// renderer keeps is converted once, when it is made.
void unpremultiply(SDL_Surface& s);

// Whether a raster hides everything behind it, so that it may be copied
// without blending: five to ten times cheaper on the software renderer. A
// backdrop made of abutting shapes is not quite opaque where their
// antialiased edges meet (each edge lets the other's background through);
// such seams, a thin scattering of mostly opaque pixels, are sealed here.
// A picture translucent over a larger part, or anywhere more than a seam is,
// is left as it is and reported not opaque.
bool sealOpaque(SDL_Surface& s);

}  // namespace stage::render
