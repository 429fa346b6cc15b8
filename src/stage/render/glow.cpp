/*
 * Builds a glow from the alpha of a picture that has already been drawn. Settings are first
 * clamped and turned into whole pixel radii, which also give the margin an outer glow needs.
 * Composing then copies the alpha into a float plane, blurs it by repeated box passes and mixes
 * the glow colour with the source pixel by pixel. The result has the size of the source, so an
 * outer glow shows only as far as the source leaves room around the shape.
 */
#include "stage/render/glow.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace stage::render {

GlowPass glowPass(const Glow& g, double sx, double sy) {
  GlowPass p;
  p.color = g.color;
  p.alpha = std::clamp(g.alpha, 0.0, 1.0) * (g.color.a / 255.0);
  // Negative blur counts as none. The cap applies after scaling: 6 units at scale 1.5 give 9
  // pixels, while a huge zoom stops at 1000. Less than half a pixel rounds to 0, which switches
  // that axis off.
  auto radius = [](double units, double scale) {
    double px = std::max(0.0, units) * scale;
    return static_cast<int>(std::lround(std::min(px, 1000.0)));
  };
  p.radiusX = radius(g.blurX, sx);
  p.radiusY = radius(g.blurY, sy);
  p.passes = std::clamp(g.quality, 1, 15);
  p.strength = std::max(0.0, g.strength);
  p.inner = g.inner;
  p.knockout = g.knockout;
  return p;
}

// Each pass carries paint one radius further: radius 4 with 3 passes reaches 12 pixels, plus one
// spare.
int reachX(const GlowPass& g) { return g.inner ? 0 : g.radiusX * g.passes + 1; }
int reachY(const GlowPass& g) { return g.inner ? 0 : g.radiusY * g.passes + 1; }

namespace {

// Slides a window sum along the line, so a sample costs the same at any radius. `in` and `out`
// must not overlap, since the sample leaving the window is read after its output slot was written.
void blurLine(const float* in, float* out, int n, std::ptrdiff_t stride, int r, float outside) {
  double sum = 0;
  for (int j = -r; j <= r; ++j) sum += (j < 0 || j >= n) ? outside : in[j * stride];
  const double inv = 1.0 / (2 * r + 1);
  for (int i = 0; i < n; ++i) {
    out[i * stride] = static_cast<float>(sum * inv);
    int add = i + r + 1, sub = i - r;
    sum += (add < n ? in[add * stride] : outside) - (sub >= 0 ? in[sub * stride] : outside);
  }
}

}  // namespace

void boxBlur(std::vector<float>& plane, int w, int h, int rx, int ry, int passes, float outside) {
  if (w <= 0 || h <= 0) return;
  std::vector<float> tmp(plane.size());
  for (int p = 0; p < passes; ++p) {
    if (rx > 0) {
      for (int y = 0; y < h; ++y) {
        std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * w;
        blurLine(plane.data() + row, tmp.data() + row, w, 1, rx, outside);
      }
      plane.swap(tmp);
    }
    if (ry > 0) {
      for (int x = 0; x < w; ++x) blurLine(plane.data() + x, tmp.data() + x, h, w, ry, outside);
      plane.swap(tmp);
    }
  }
}

SurfacePtr composeGlow(const std::uint32_t* src, int w, int h, int pitch, const GlowPass& g) {
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  auto alphaAt = [&](int x, int y) { return (src[static_cast<std::ptrdiff_t>(y) * pitch + x] >> 24) / 255.0f; };

  // An inner glow grows from the transparent side of the edge inwards.
  std::vector<float> plane(n);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float a = alphaAt(x, y);
      plane[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          g.inner ? 1.0f - a : a;
    }
  // The inverted plane of an inner glow needs 1 beyond the raster, so that a shape touching the
  // border glows there too.
  boxBlur(plane, w, h, g.radiusX, g.radiusY, g.passes, g.inner ? 1.0f : 0.0f);

  const double cr = g.color.r / 255.0, cg = g.color.g / 255.0, cb = g.color.b / 255.0;
  auto* dst = static_cast<std::uint8_t*>(out->pixels);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * out->pitch);
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = src[static_cast<std::ptrdiff_t>(y) * pitch + x];
      double a = (p >> 24) / 255.0;
      double pr = ((p >> 16) & 0xFF) / 255.0, pg = ((p >> 8) & 0xFF) / 255.0, pb = (p & 0xFF) / 255.0;
      double glow = std::min(1.0, plane[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                        static_cast<std::size_t>(x)] * g.strength) * g.alpha;
      // Premultiplied result: glow coverage `k` of the glow colour, plus what
      // remains of the shape.
      double k, keep, oa;
      if (g.inner) {
        k = glow * a;  // the glow lies on the shape and only there
        keep = g.knockout ? 0.0 : 1.0 - glow;
        oa = g.knockout ? k : a;
      } else {
        // With a = 0.5 and glow = 0.8, k is 0.4 and the pixel ends at 0.9; a + k cannot pass 1.
        k = glow * (1.0 - a);  // the shape covers the glow under it
        keep = g.knockout ? 0.0 : 1.0;
        oa = g.knockout ? k : a + k;
      }
      double r = cr * k + pr * keep, gg = cg * k + pg * keep, b = cb * k + pb * keep;
      // Such coverage would round to alpha 0 anyway, and `ch` below divides by it.
      if (oa <= 1.0 / 512) {
        row[x] = 0;
        continue;
      }
      auto ch = [&](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v / oa * 255.0), 0L, 255L)); };
      auto alpha = static_cast<std::uint32_t>(std::clamp(std::lround(oa * 255.0), 0L, 255L));
      row[x] = (alpha << 24) | (ch(r) << 16) | (ch(gg) << 8) | ch(b);
    }
  }
  return out;
}

}  // namespace stage::render
