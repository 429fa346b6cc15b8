#pragma once
#include <SDL_rect.h>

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

// The biggest rectangle of a raster that is solid all over (found on a grid
// of 8 x 8 pixel blocks): the software renderer copies that part five to
// ten times faster without blending, which pays for a big picture that is
// solid but for its outline (a cabinet, a safe). Empty when the raster is
// small or its solid core less than a third of it.
SDL_Rect solidCore(const SDL_Surface& s);

}  // namespace stage::render
