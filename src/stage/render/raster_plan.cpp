#include "stage/render/raster_plan.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace stage::render {

namespace {

// Extra pixels around a view raster so that small drifts do not need a new one.
constexpr int kViewMargin = 16;

// The pixels of the picture's full raster grid that `seen` falls on.
RasterKey pixelsOf(const Rect& vb, RasterKey k, const Rect& seen) {
  double px = k.fullW / vb.w, py = k.fullH / vb.h;
  auto lo = [&](double v, double scale, int full) { return std::clamp(int(std::floor((v * scale) + 1e-6)), 0, full); };
  auto hi = [&](double v, double scale, int full) { return std::clamp(int(std::ceil((v * scale) - 1e-6)), 0, full); };
  k.x0 = lo(seen.x - vb.x, px, k.fullW);
  k.x1 = hi(seen.right() - vb.x, px, k.fullW);
  k.y0 = lo(seen.y - vb.y, py, k.fullH);
  k.y1 = hi(seen.bottom() - vb.y, py, k.fullH);
  return k;
}

// The view raster to make for `needed`: a margin around it, and one size
// for all views of an output, so that their textures can be reused.
RasterKey viewAround(RasterKey k, const SDL_Rect& bounds) {
  auto span = [](int lo, int hi, int full, int least) {
    int size = std::min(full, std::max(hi - lo, least) + 2 * kViewMargin);
    int start = std::clamp(lo - (size - (hi - lo)) / 2, 0, full - size);
    return std::pair{start, start + size};
  };
  std::tie(k.x0, k.x1) = span(k.x0, k.x1, k.fullW, bounds.w + 1);
  std::tie(k.y0, k.y1) = span(k.y0, k.y1, k.fullH, bounds.h + 1);
  return k;
}

}  // namespace

// What a frame sees falls on at most two pixels more than the output has,
// where it is cut mid-pixel.
int viewSide(int outSide) { return outSide + 2 + 2 * kViewMargin; }

std::optional<RasterPlan> planRaster(const void* picture, std::uint64_t version, const Rect& vb, const Affine& m,
                                     const SDL_Rect& bounds, const Output& out) {
  double fullW = std::round(vb.w * m.scaleX()), fullH = std::round(vb.h * m.scaleY());
  if (fullW < 1 || fullH < 1 || fullW > kLargestSide || fullH > kLargestSide) return std::nullopt;
  const Rect target = toRect(bounds);
  if (!m.mapRect(vb).intersects(target)) return std::nullopt;
  if (!m.invertible()) return std::nullopt;
  Rect seen = m.inverse().mapRect(target).intersected(vb);
  if (seen.empty()) return std::nullopt;

  RasterPlan p;
  p.seen = seen;
  p.fullW = fullW;
  p.want = RasterKey{picture, int(fullW), int(fullH), 0, 0, int(fullW), int(fullH), version};
  p.needed = p.want;
  bool whole = fullW <= viewSide(out.w) && fullH <= viewSide(out.h) && fullW <= out.maxTextureW &&
               fullH <= out.maxTextureH;
  if (!whole) {
    p.needed = pixelsOf(vb, p.want, seen);
    p.want = viewAround(p.needed, bounds);
    if (p.needed.width() <= 0 || p.needed.height() <= 0) return std::nullopt;
    if (p.want.width() > out.maxTextureW || p.want.height() > out.maxTextureH) return std::nullopt;
  }
  return p;
}

bool covers(const RasterKey& have, const RasterKey& want) {
  return have.fullW == want.fullW && have.fullH == want.fullH && have.x0 <= want.x0 && have.y0 <= want.y0 &&
         have.x1 >= want.x1 && have.y1 >= want.y1;
}

}  // namespace stage::render
