/*
 * Flattens a stack of vector pictures into one raster. Each piece is moved onto the requested part
 * of the grid, then rendered straight at its target pixels or, when turned, rendered at its own
 * scale and sampled through the inverse transform. Both paths blend onto the same premultiplied
 * surface in list order. A single conversion to straight alpha ends the work, so nothing may be
 * blended after it.
 */
#include "stage/render/layer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "stage/render/pixels.hpp"

namespace stage::render {

namespace {

// A turned picture is drawn at most this big before it is resampled.
constexpr double kLargestTurnedSide = 4096;

// Rounded division by 255 without a divide, for products of two bytes: 128 * 128 = 16384 gives 64.
std::uint32_t div255(std::uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

std::uint32_t* rowOf(SDL_Surface& s, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch);
}
const std::uint32_t* rowOf(const SDL_Surface& s, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * s.pitch);
}

// `src` (straight alpha) at opacity k/255 over `dst` (premultiplied).
std::uint32_t over(std::uint32_t dst, std::uint32_t src, std::uint32_t k) {
  // Since `src` is straight, its colours are multiplied by this combined alpha and not by k alone:
  // alpha 128 at k = 128 gives 64, leaving 191 parts of 255 for `dst`.
  std::uint32_t a = div255((src >> 24) * k);
  if (a == 0) return dst;
  std::uint32_t keep = 255 - a;
  std::uint32_t out = (a + div255((dst >> 24) * keep)) << 24;
  for (int shift : {16, 8, 0}) {
    std::uint32_t c = div255(((src >> shift) & 0xFF) * a) + div255(((dst >> shift) & 0xFF) * keep);
    out |= std::min<std::uint32_t>(c, 255) << shift;
  }
  return out;
}

// A premultiplied sample, channels as floats scaled by 255.
struct Texel {
  float a = 0, r = 0, g = 0, b = 0;
};

Texel premultipliedAt(const SDL_Surface& s, int x, int y) {
  // Neighbours outside the raster read as transparent, which fades the edges of a turned picture
  // smoothly. Premultiplying before the mix keeps the colour of transparent pixels from bleeding
  // in.
  if (x < 0 || y < 0 || x >= s.w || y >= s.h) return {};
  std::uint32_t p = rowOf(s, y)[x];
  float a = float(p >> 24);
  float k = a / 255.0f;
  return {a, float((p >> 16) & 0xFF) * k, float((p >> 8) & 0xFF) * k, float(p & 0xFF) * k};
}

// Premultiplied `t` at opacity k/255 over `dst` (premultiplied).
std::uint32_t overPremultiplied(std::uint32_t dst, const Texel& t, float k) {
  float a = t.a * k;
  if (a < 0.5f) return dst;
  float keep = 1.0f - a / 255.0f;
  auto channel = [&](float src, int shift) {
    float v = src * k + float((dst >> shift) & 0xFF) * keep;
    return std::uint32_t(std::clamp(v + 0.5f, 0.0f, 255.0f)) << shift;
  };
  return channel(t.a, 24) | channel(t.r, 16) | channel(t.g, 8) | channel(t.b, 0);
}

// Pixel bounds, within [0, w) x [0, h), of a rectangle of the raster.
bool pixelBounds(const Rect& r, int w, int h, SDL_Rect& out) {
  // The small tolerance absorbs rounding in the transform: a right edge at 20.0000001 ends at
  // pixel 20 instead of claiming a further column. False means that no pixel is touched.
  int l = std::max(0, int(std::floor(r.x + 1e-6)));
  int t = std::max(0, int(std::floor(r.y + 1e-6)));
  int rr = std::min(w, int(std::ceil(r.right() - 1e-6)));
  int b = std::min(h, int(std::ceil(r.bottom() - 1e-6)));
  if (rr <= l || b <= t) return false;
  out = {l, t, rr - l, b - t};
  return true;
}

bool drawStraight(SDL_Surface& dst, const LayerPiece& p, const Affine& g, std::uint32_t k) {
  const Rect vb = p.art->viewBox();
  SDL_Rect px;
  // A picture wholly off the raster counts as success; false is kept for a render that failed,
  // which makes composeLayer give up.
  if (!pixelBounds(g.mapRect(vb), dst.w, dst.h, px)) return true;
  // The part of the picture that lands on exactly those pixels.
  Affine inv = g.inverse();
  // A negative scale swaps the mapped corners, hence the minimum and absolute differences below.
  Point a = inv.apply({double(px.x), double(px.y)}), b = inv.apply({double(px.x + px.w), double(px.y + px.h)});
  Rect region{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  SurfacePtr s = p.art->render(region, px.w, px.h);
  if (!s) return false;
  // The picture is rendered unmirrored, so a negative scale reads it from the far end: with 10
  // columns, x = 0 takes column 9.
  bool flipX = g.a < 0, flipY = g.d < 0;
  for (int y = 0; y < px.h; ++y) {
    const std::uint32_t* from = rowOf(*s, flipY ? px.h - 1 - y : y);
    std::uint32_t* to = rowOf(dst, px.y + y) + px.x;
    for (int x = 0; x < px.w; ++x) {
      std::uint32_t v = from[flipX ? px.w - 1 - x : x];
      // At alpha 255 straight and premultiplied words are the same, which is why `v` can be stored
      // unconverted below.
      std::uint32_t a = v >> 24;
      if (a == 0) continue;
      // Solid paint, most of a room, hides what is under it.
      to[x] = a == 255 && k == 255 ? v : over(to[x], v, k);
    }
  }
  return true;
}

bool drawTurned(SDL_Surface& dst, const LayerPiece& p, const Affine& g, std::uint32_t k) {
  const Rect vb = p.art->viewBox();
  SDL_Rect px;
  if (!pixelBounds(g.mapRect(vb), dst.w, dst.h, px)) return true;
  Affine inv = g.inverse();
  // Only the part of the picture behind the visible pixels is rendered, cut to the viewBox because
  // the box around a turned area overshoots it.
  Rect region = inv.mapRect({double(px.x), double(px.y), double(px.w), double(px.h)}).intersected(vb);
  if (region.empty()) return true;
  double detail = std::max(g.scaleX(), g.scaleY());
  // Lowers the detail until both sides fit: a region 1000 units wide at detail 6 would need 6000
  // pixels, so it drops to 4.096 and sampling enlarges the result.
  detail = std::min({detail, kLargestTurnedSide / region.w, kLargestTurnedSide / region.h});
  int sw = std::max(1, int(std::ceil(region.w * detail))), sh = std::max(1, int(std::ceil(region.h * detail)));
  SurfacePtr s = p.art->render(region, sw, sh);
  if (!s) return false;
  // Grid pixel centre -> source pixel coordinates.
  Affine toSource = Affine{sw / region.w, 0, 0, sh / region.h, -region.x * sw / region.w, -region.y * sh / region.h} * inv;
  float kf = float(k) / 255.0f;
  for (int y = px.y; y < px.y + px.h; ++y) {
    std::uint32_t* to = rowOf(dst, y);
    for (int x = px.x; x < px.x + px.w; ++x) {
      Point q = toSource.apply({x + 0.5, y + 0.5});
      // Pixel centres lie at halves, so this shift makes the floor name the left and upper
      // neighbour: q.x = 10.75 gives column 10 with weight 0.25 for column 11.
      double fx = q.x - 0.5, fy = q.y - 0.5;
      int ix = int(std::floor(fx)), iy = int(std::floor(fy));
      // Index -1 is let through because its other neighbour is column or row 0; further out all
      // four samples would be transparent.
      if (ix < -1 || iy < -1 || ix >= sw || iy >= sh) continue;
      float wx = float(fx - ix), wy = float(fy - iy);
      Texel t00 = premultipliedAt(*s, ix, iy), t10 = premultipliedAt(*s, ix + 1, iy);
      Texel t01 = premultipliedAt(*s, ix, iy + 1), t11 = premultipliedAt(*s, ix + 1, iy + 1);
      auto mix = [&](float Texel::*c) {
        return (t00.*c * (1 - wx) + t10.*c * wx) * (1 - wy) + (t01.*c * (1 - wx) + t11.*c * wx) * wy;
      };
      Texel t{mix(&Texel::a), mix(&Texel::r), mix(&Texel::g), mix(&Texel::b)};
      to[x] = overPremultiplied(to[x], t, kf);
    }
  }
  return true;
}

}  // namespace

SurfacePtr composeLayer(const std::vector<LayerPiece>& pieces, int x0, int y0, int x1, int y1) {
  if (x1 <= x0 || y1 <= y0) return nullptr;
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, x1 - x0, y1 - y0, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  // Painted premultiplied, as blending onto a transparent raster leaves it.
  SDL_FillRect(out.get(), nullptr, 0);
  const Affine shift{1, 0, 0, 1, double(-x0), double(-y0)};
  for (const auto& p : pieces) {
    // Both drawing paths need the inverse, so a transform squashed flat is skipped rather than
    // treated as a failure.
    if (!p.art || p.alpha <= 0 || !p.toGrid.invertible()) continue;
    auto k = static_cast<std::uint32_t>(std::clamp(std::lround(p.alpha * 255.0), 0L, 255L));
    // A tiny opacity can still round to nothing: 0.001 * 255 gives 0.
    if (k == 0) continue;
    Affine g = shift * p.toGrid;
    bool ok = g.axisAligned() ? drawStraight(*out, p, g, k) : drawTurned(*out, p, g, k);
    if (!ok) return nullptr;
  }
  unpremultiply(*out);
  return out;
}

}  // namespace stage::render
