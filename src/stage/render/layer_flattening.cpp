#include "stage/render/layer_flattening.hpp"

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "stage/render/content_hash.hpp"
#include "stage/render/layer.hpp"
#include "stage/render/raster_plan.hpp"

namespace stage::render {

namespace {

// A subtree of pictures is flattened into one raster only when it covers a
// good part of the output (a room), where blending its pictures one by one
// would cost the most.
constexpr double kLayerMinShare = 0.25;

bool sameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool sameMatrix(const Affine& p, const Affine& q) {
  return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

}  // namespace

// What a layer is made of, gathered afresh every frame.
struct LayerFlattening::Scan {
  struct Piece {
    const Clip* clip;
    std::shared_ptr<const VectorArt> art;
    Affine m;  // the picture's units -> the layer clip's
    double alpha;
  };
  std::vector<Piece> pieces;
  Rect bounds;
  ContentHash content;

  // Gathers the pictures below `n`; false when something there cannot be
  // flattened (a caption, a glow).
  bool gather(const Clip& n, const Affine& m, double alpha) {
    if (const auto* g = std::get_if<GraphicContent>(&n.content())) {
      content.add(g->art.get());
      if (g->art) {
        pieces.push_back({&n, g->art, m, alpha});
        bounds = bounds.united(m.mapRect(g->art->viewBox()));
      }
    } else if (std::holds_alternative<TextContent>(n.content())) {
      return false;
    }
    for (const auto& child : n.children()) {
      // Any change below bumps that node's revision; adding or removing one
      // changes the list of nodes.
      content.add(child.get());
      content.add(child->revision());
      if (!child->visible() || child->alpha() <= 0) continue;
      if (child->glow()) return false;
      if (!gather(*child, m * child->localMatrix(), alpha * child->alpha())) return false;
    }
    return true;
  }
};

bool LayerFlattening::draw(const Clip& c, const DrawState& f, const FrameInfo& frame) {
  if (!out_.device().software || out_.inLayer() || f.complete || c.children().empty()) return false;
  if (f.alpha < 1 || !f.m.axisAligned() || !f.m.invertible()) return false;
  std::weak_ptr<const Clip> self = c.weak_from_this();
  if (self.expired()) return false;
  Scan scan;
  if (!scan.gather(c, Affine{}, 1.0) || scan.pieces.size() < 2 || scan.bounds.empty()) return false;
  Rect shown = f.m.mapRect(scan.bounds).intersected(toRect(f.bounds));
  if (shown.w * shown.h < frame.area * kLayerMinShare) return false;

  LayerRecord& rec = cache_.layerRecordOf(self);
  for (const auto& piece : scan.pieces) cache_.recordOf(piece.art).lastShown = frame.number;
  // A room seen first is wanted as soon as may be; one whose pictures have
  // just changed may change again next frame (an animation), so its
  // raster waits for those of the pictures on show. The worker keeps the
  // latest request of each layer queued, no more.
  Urgency urgency = Urgency::Shown;
  if (!rec.known || rec.content != scan.content.h || !sameRect(rec.bounds, scan.bounds)) {
    if (rec.known) urgency = Urgency::Spare;
    cache_.forget(rec.art, slabs_.pool());
    rec.known = true;
    rec.content = scan.content.h;
    rec.bounds = scan.bounds;
    rec.sparesAsked = false;
  }
  bool resting = rec.lastFrame != 0 && rec.lastFrame + 1 == frame.number && sameMatrix(rec.lastMatrix, f.m);
  if (!resting) rec.sparesAsked = false;
  rec.lastMatrix = f.m;
  rec.lastFrame = frame.number;

  std::optional<RasterPlan> p = planRaster(&rec, rec.content, rec.bounds, f.m, f.bounds, frame.output);
  if (!p) return false;
  if (resting && !rec.sparesAsked) {
    askSpares(scan, f, frame);
    rec.sparesAsked = true;
  }
  if (RasterEntry* e = rec.art.exact(p->needed)) {
    out_.drawTexture(e->tex, e->region, p->seen, f, frame.number);
    return true;
  }
  if (!rec.art.hasFailed(p->want) && !handOff_.arriving(p->want)) {
    const Rect& vb = rec.bounds;
    double sx = p->want.fullW / vb.w, sy = p->want.fullH / vb.h;
    const Affine grid{sx, 0, 0, sy, -vb.x * sx, -vb.y * sy};
    auto pieces = std::make_shared<std::vector<LayerPiece>>();
    pieces->reserve(scan.pieces.size());
    for (const auto& piece : scan.pieces) pieces->push_back({piece.art, grid * piece.m, piece.alpha});
    handOff_.request({nullptr, std::move(pieces), p->want, &rec, urgency});
  }
  if (RasterEntry* standIn = rec.art.bestStandIn(p->seen, p->fullW)) {
    out_.drawTexture(standIn->tex, standIn->region, p->seen, f, frame.number);
    return true;
  }
  return false;
}

// The rasters each picture of a layer at rest would need were it drawn by
// itself, made while nothing else waits: the frame in which something in
// the room changes then finds them ready.
void LayerFlattening::askSpares(const Scan& scan, const DrawState& f, const FrameInfo& frame) {
  for (const auto& piece : scan.pieces) {
    std::optional<RasterPlan> p =
        planRaster(piece.art.get(), 0, piece.art->viewBox(), f.m * piece.m, f.bounds, frame.output);
    if (!p) continue;
    PictureRasters& rec = cache_.recordOf(piece.art);
    if (rec.exact(p->needed) || rec.hasFailed(p->want) || handOff_.arriving(p->want)) continue;
    handOff_.request({piece.art, nullptr, p->want, piece.clip, Urgency::Spare});
  }
}

}  // namespace stage::render
