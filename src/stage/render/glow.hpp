#pragma once
#include <cstdint>
#include <vector>

#include "stage/clip.hpp"
#include "stage/vector_art.hpp"

namespace stage::render {

// A Glow with its blur given in output pixels.
struct GlowPass {
  Color color;
  double alpha = 1;
  int radiusX = 0, radiusY = 0;
  int passes = 1;
  double strength = 1;
  bool inner = false, knockout = false;
};

GlowPass glowPass(const Glow& g, double pixelsPerUnitX, double pixelsPerUnitY);
// How far the glow reaches past the shape, in pixels.
int reachX(const GlowPass& g);
int reachY(const GlowPass& g);

// Box blur of a w x h plane, `passes` times, window 2r+1; samples beyond the
// plane read `outside`.
void boxBlur(std::vector<float>& plane, int w, int h, int radiusX, int radiusY, int passes, float outside);

// Takes a subtree drawn onto a transparent target (premultiplied ARGB8888
// words, as SDL's blending leaves them there, `pitch` in words) and returns
// the glowing picture in straight alpha: the glow under the shape (outer) or
// inside its edge (inner), with the shape itself left out for a knockout.
SurfacePtr composeGlow(const std::uint32_t* premultiplied, int w, int h, int pitch, const GlowPass& g);

}  // namespace stage::render
