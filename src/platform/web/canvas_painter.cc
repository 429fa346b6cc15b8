#include "platform/web/canvas_painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <type_traits>
#include <variant>

#include "platform/web/caption_layout.hpp"
#include "platform/web/js_api.hpp"
#include "stage/runtime.hpp"

namespace platform::web {
namespace {

using stage::Affine;
using stage::Rect;

// Captions are drawn at scales 2^(n/32) apart, as on the desktop, so that a
// caption growing with a tween is not laid out again every frame.
constexpr double kTextScaleSteps = 32;
constexpr double kTextMaxSide = 4096;

// Packed as 0xRRGGBBAA. A red of 128 or more sets the sign bit: opaque red, 0xFF0000FF, becomes
// -16776961, and the page's side turns it back with >>> 0.
int rgbaOf(stage::Color c) {
  return static_cast<int>((std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a);
}

// 53 bits of a caption's identity: the page keys its rasters by them.
double captionKey(const stage::TextContent& t, int step) {
  // An FNV-1a hash over everything that changes the raster. A new style field that affects the
  // look must be added here, or the page would go on showing the old raster.
  std::uint64_t h = 0xcbf29ce484222325ULL;
  auto add = [&](const void* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      h ^= static_cast<const unsigned char*>(p)[i];
      h *= 0x100000001b3ULL;
    }
  };
  auto addNumber = [&](double v) { add(&v, sizeof v); };
  add(t.text.data(), t.text.size());
  add(t.style.font.data(), t.style.font.size());
  addNumber(t.style.size);
  addNumber(t.style.boxW);
  addNumber(t.style.boxH);
  const int extra[] = {rgbaOf(t.style.color), static_cast<int>(t.style.align), t.style.bold, t.style.wrap, step};
  add(extra, sizeof extra);
  // A double holds integers of 53 bits exactly, so dropping 11 of the 64 loses nothing further on
  // the way to JavaScript.
  return static_cast<double>(h >> 11);
}

}  // namespace

bool CanvasPainter::draw(const stage::Clip& root) {
  const int pw = ah_js_canvas_width(), ph = ah_js_canvas_height();
  out_ = Rect{0, 0, double(pw), double(ph)};
  const stage::StageFormat& stage = root.runtime().format();
  outScaleX_ = pw / stage.width;
  outScaleY_ = ph / stage.height;
  if (!ah_js_frame_begin()) return true;  // drawn once the page asks again
  drawNode(root, Frame{Affine{outScaleX_, 0, 0, outScaleY_, 0, 0}, 1});
  return ah_js_frame_end() != 0;
}

void CanvasPainter::drawNode(const stage::Clip& c, const Frame& parent) {
  // Returning here also skips the children, so a hidden clip hides its whole subtree.
  if (!c.visible()) return;
  Frame f{parent.m * c.localMatrix(), parent.alpha * c.alpha()};
  if (f.alpha <= 0) return;
  if (c.glow()) {
    drawGlowing(c, f);
    return;
  }
  drawOwn(c, f);
}

void CanvasPainter::drawOwn(const stage::Clip& c, const Frame& f) {
  std::visit(
      [&](const auto& content) {
        using T = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<T, stage::GraphicContent>) {
          if (content.art) drawArt(content.art, f);
        } else if constexpr (std::is_same_v<T, stage::TextContent>) {
          drawText(content, f);
        }
      },
      c.content());
  // Children come after the clip's own content and so lie over it, in list order.
  for (const auto& child : c.children()) drawNode(*child, f);
}

int CanvasPainter::artId(const std::shared_ptr<const stage::VectorArt>& art) {
  // The map compares owners, not addresses. Its weak pointers keep the control block, so a new
  // picture at a freed one's address is not taken for the old one.
  auto it = ids_.find(art);
  if (it != ids_.end()) return it->second;
  // The page knows every picture by its file since the library was loaded.
  const Rect vb = art->viewBox();
  const int id = ah_js_art_register(art->file().c_str(), vb.x, vb.y, vb.w, vb.h);
  ids_.emplace(std::weak_ptr<const stage::VectorArt>(art), id);
  return id;
}

void CanvasPainter::drawArt(const std::shared_ptr<const stage::VectorArt>& art, const Frame& f) {
  // Skips what falls outside the canvas or is flattened to nothing by its matrix.
  if (!f.m.mapRect(art->viewBox()).intersects(out_) || !f.m.invertible()) return;
  const Affine& m = f.m;
  ah_js_draw_art(artId(art), m.a, m.b, m.c, m.d, m.tx, m.ty, f.alpha);
}

void CanvasPainter::drawText(const stage::TextContent& t, const Frame& f) {
  if (t.text.empty() || t.style.boxW <= 0 || t.style.boxH <= 0) return;
  const Rect box{0, 0, t.style.boxW, t.style.boxH};
  if (!f.m.mapRect(box).intersects(out_) || !f.m.invertible()) return;
  double scale = std::max(f.m.scaleX(), f.m.scaleY());
  const double side = std::max(box.w, box.h);
  // The cap keeps the raster's longer side within kTextMaxSide, however far the clip is enlarged.
  scale = std::min(scale, kTextMaxSide / side);
  if (scale * side < 1) return;
  // Rounding may go up past the cap: a side of 2900 capped at 4096 gives step 16, or 4101 pixels,
  // so the loop goes down to 15.
  int step = static_cast<int>(std::lround(std::log2(scale) * kTextScaleSteps));
  while (std::exp2(step / kTextScaleSteps) * side > kTextMaxSide) --step;
  const double s = std::exp2(step / kTextScaleSteps);
  const int w = std::max(1, static_cast<int>(std::lround(box.w * s)));
  const int h = std::max(1, static_cast<int>(std::lround(box.h * s)));
  const double key = captionKey(t, step);
  // Layout is costly, so it runs only when the page has no raster for this key and size.
  if (!ah_js_caption_ready(key, w, h)) {
    const CaptionLayout layout = layoutCaption(t, s, w, h);
    ah_js_caption_begin(key, w, h, rgbaOf(t.style.color), layout.px, layout.bold);
    for (const auto& line : layout.lines) ah_js_caption_line(line.text.c_str(), line.x, line.baseline, line.rtl);
  }
  // The raster is w x h pixels for the box: scale it back to the box's units.
  const Affine m = f.m * Affine{box.w / w, 0, 0, box.h / h, 0, 0};
  ah_js_draw_caption(key, m.a, m.b, m.c, m.d, m.tx, m.ty, f.alpha);
}

void CanvasPainter::drawGlowing(const stage::Clip& c, const Frame& f) {
  const stage::Glow& g = *c.glow();
  const Rect local = c.localBounds();
  if (local.empty()) return;
  // The same reach as the desktop's blur: the blur in stage units times the
  // output's scale, once per quality pass.
  const double rx = std::max(0.0, g.blurX) * outScaleX_, ry = std::max(0.0, g.blurY) * outScaleY_;
  const int passes = std::clamp(g.quality, 1, 15);
  Rect shape = f.m.mapRect(local);
  const double reachX = rx * passes + 2, reachY = ry * passes + 2;
  Rect layer{std::floor(shape.x - reachX), std::floor(shape.y - reachY), 0, 0};
  // Measured from the floored edge, so both edges lie on whole pixels: a shape from 10.4 to 30.4
  // with a reach of 8 gives x 2 and width 37.
  layer.w = std::ceil(shape.x + shape.w + reachX) - layer.x;
  layer.h = std::ceil(shape.y + shape.h + reachY) - layer.y;
  layer = layer.intersected(out_);
  if (layer.empty()) return;
  ah_js_glow_begin(layer.x, layer.y, layer.w, layer.h);
  // Calls drawOwn(), as f already holds this clip's matrix and alpha and drawNode() would come
  // back here. A glowing child opens its own layer before this one ends.
  drawOwn(c, f);
  // Repeated box blurs of radius r are a Gaussian of this deviation.
  const double sigmaX = std::sqrt(passes * std::round(rx) * (std::round(rx) + 1) / 3);
  const double sigmaY = std::sqrt(passes * std::round(ry) * (std::round(ry) + 1) / 3);
  ah_js_glow_end(rgbaOf(g.color), std::clamp(g.alpha, 0.0, 1.0), sigmaX, sigmaY, std::max(0.0, g.strength), g.inner,
                 g.knockout);
}

}  // namespace platform::web
