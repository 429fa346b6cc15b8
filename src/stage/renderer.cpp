#include "stage/renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "stage/render/cache_bound.hpp"
#include "stage/render/glow.hpp"
#include "stage/render/layer.hpp"
#include "stage/render/pixels.hpp"
#include "stage/render/raster_worker.hpp"
#include "stage/render/texture.hpp"
#include "stage/text_engine.hpp"
#include "stage/vector_art.hpp"

namespace stage {

using render::CachedTexture;
using render::RasterKey;
using render::Urgency;
using CaptionPainter = Renderer::CaptionPainter;

namespace {

constexpr double kStageWidth = 1147;
constexpr double kStageHeight = 659;
// Rasters kept at the design size at most: a room, its zoomed views, the
// strip and the slabs of a zoom; the bound grows with the output's pixels. A
// frame keeps what it draws even beyond it, so the bound costs redraws,
// never holes.
constexpr std::size_t kDefaultCacheLimit = std::size_t{32} << 20;
// Beyond what the current screen needs (the textures drawn in its last
// frames), the cache keeps this much of older ones at the design size: the
// way back out of a zoom, a panel closed a moment ago. The rest goes when a
// new screen comes, so the process does not hold every screen it has shown.
constexpr std::size_t kCacheMargin = std::size_t{16} << 20;
constexpr std::uint64_t kRecentFrames = 30;
// Spare slabs kept beside the landings for the next zoom, whatever the screen.
constexpr std::size_t kReservedSlabs = 2;
// A picture that fits in a view raster is rasterised whole, so that moving
// it costs nothing; a bigger one (a room zoomed in) only where it is seen,
// at the exact scale, which keeps a 25x view as crisp as 1x. Every big
// raster then fits one slab the size of a view raster, little more than
// the output: a zoom's slabs cost a few megabytes each, not twice that.
// Extra pixels around a view raster so that small drifts do not need a new one.
constexpr int kViewMargin = 16;
// Sizes past this are not drawn at all rather than overflow the pixel maths.
constexpr double kLargestSide = double{1 << 22};
// Captions are drawn at scales 2^(n/32) apart: 2 % steps are invisible, and a
// caption that grows with a tween is not drawn again every frame.
constexpr double kTextScaleSteps = 32;
constexpr int kTextMaxSide = 4096;
constexpr std::size_t kFailedKeysKept = 16;
// Enough big textures for a zoom: the rasters on show, the latest whole one
// of each picture, the landings and those that the next rasters replace.
// Making one costs several milliseconds, so they are made in the frame that
// waits for a big picture anyway, not during the zoom.
constexpr std::size_t kStockedSlabs = 5;
// A subtree of pictures is flattened into one raster only when it covers a
// good part of the output (a room), where blending its pictures one by one
// would cost the most.
constexpr double kLayerMinShare = 0.25;
// Locked slabs the worker may write finished rasters into: taking such a
// raster in then costs the main thread nothing. Two, so that a zoom's next
// view has one while the last is taken in.
constexpr std::size_t kLandings = 2;
// How long a raster on show may wait for a slab to be free before one is made.
constexpr int kSlabWaitFrames = 8;
// A picture that has not been in the drawn display list for this many frames
// (a room left, a panel closed) lets go of its parsed documents and hit
// mask, which would otherwise pile up level after level. Coming back to it
// parses it again, under a millisecond a picture on average and mostly on
// the worker; its hit mask is made again when the pointer first reaches it.
// Pictures are looked at every kReleaseSweepFrames frames.
constexpr std::uint64_t kReleaseAfterFrames = 120;
constexpr std::uint64_t kReleaseSweepFrames = 30;

struct Mix {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  void add(std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  void add(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    add(bits);
  }
  void add(const void* p) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
  void add(const std::string& s) { add(static_cast<std::uint64_t>(std::hash<std::string>{}(s))); }
  void add(Color c) { add(static_cast<std::uint64_t>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a); }
  void add(const TextStyle& s) {
    add(s.font);
    add(s.size);
    add(s.color);
    add(static_cast<std::uint64_t>(s.align));
    add(s.boxW);
    add(s.boxH);
    add(static_cast<std::uint64_t>(s.bold) << 1 | static_cast<std::uint64_t>(s.wrap));
  }
};

struct TextKey {
  std::string text;
  TextStyle style;
  int scaleStep = 0;
  bool operator==(const TextKey&) const = default;
};
struct TextKeyHash {
  std::size_t operator()(const TextKey& k) const {
    Mix m;
    m.add(k.text);
    m.add(k.style);
    m.add(static_cast<std::uint64_t>(k.scaleStep));
    return static_cast<std::size_t>(m.h);
  }
};

struct RasterEntry {
  RasterKey key;
  Rect region;  // what it shows, in viewBox units
  CachedTexture tex;
};

struct ArtRecord {
  std::vector<RasterEntry> rasters;
  std::vector<RasterKey> failed;  // sizes the picture could not be drawn at
  std::uint64_t lastShown = 0;  // the last frame whose display list held it, on screen or not
};

// A subtree drawn as one picture: its rasters are keyed like those of a
// VectorArt whose viewBox is `bounds`, with `content` as their version.
struct LayerRecord {
  ArtRecord art;
  std::uint64_t content = 0;  // the pictures and their placement below the layer's clip
  Rect bounds;                // of those pictures, in the clip's units
  bool known = false;         // drawn before, with `content`
  Affine lastMatrix;
  std::uint64_t lastFrame = 0;
  bool sparesAsked = false;  // rasters of its pictures for the place it rests at
};

// What a layer is made of, gathered afresh every frame.
struct LayerScan {
  struct Piece {
    const Clip* clip;
    std::shared_ptr<const VectorArt> art;
    Affine m;  // the picture's units -> the layer clip's
    double alpha;
  };
  std::vector<Piece> pieces;
  Rect bounds;
  Mix content;
};

// How a picture seen through `m` is to be rasterised.
struct RasterPlan {
  RasterKey want;    // the raster to make
  RasterKey needed;  // what a raster must cover to draw this frame exactly
  Rect seen;         // the part in view, viewBox units
  double fullW = 0;
};

struct GlowKey {
  std::uint64_t content = 0;  // the subtree as drawn, position of the glowing clip aside
  double a = 1, b = 0, c = 0, d = 1;
  Glow glow;
  int x = 0, y = 0, w = 0, h = 0;  // the layer, relative to the clip's rounded origin
  bool operator==(const GlowKey&) const = default;
};

struct GlowEntry {
  GlowKey key;
  CachedTexture tex;
  bool complete = false;  // drawn from exact rasters only
  std::uint64_t generation = 0;
};

// Where and how a node is drawn.
struct DrawState {
  Affine m;          // node units -> pixels of the current target
  double alpha = 1;  // product of the ancestors' alphas and the node's
  SDL_Rect bounds{};  // the current target
  bool* complete = nullptr;  // cleared when a stand-in raster is used (glow layers watch it)
};

// What a picture's raster depends on besides its own placement.
struct Output {
  int w = int(kStageWidth), h = int(kStageHeight);
  int maxTextureW = 16384, maxTextureH = 16384;
};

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

// The side of a view raster of an output side: what a frame sees falls on
// at most two pixels more than the output has, where it is cut mid-pixel.
int viewSide(int outSide) { return outSide + 2 + 2 * kViewMargin; }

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

Rect toRect(const SDL_Rect& r) { return {double(r.x), double(r.y), double(r.w), double(r.h)}; }

// Which raster a picture of viewBox `vb` needs when drawn through `m`;
// nothing when none of it is seen or it is too big to draw.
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

bool sameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool sameMatrix(const Affine& p, const Affine& q) {
  return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

}  // namespace

struct RastersAhead::Made {
  std::shared_ptr<const VectorArt> art;  // keeps the key's picture the same one
  RasterKey key;
  render::Raster raster;
};

RastersAhead::RastersAhead() = default;
RastersAhead::~RastersAhead() = default;
RastersAhead::RastersAhead(RastersAhead&&) noexcept = default;
RastersAhead& RastersAhead::operator=(RastersAhead&&) noexcept = default;
std::size_t RastersAhead::count() const { return made_.size(); }

// Follows what Renderer::Impl::drawNode and drawGraphic do on a renderer
// that draws into textures; whatever it gets wrong is only not used.
RastersAhead RastersAhead::make(const Clip& root, int pixelW, int pixelH) {
  RastersAhead ahead;
  const Output out{pixelW, pixelH};
  const SDL_Rect bounds{0, 0, pixelW, pixelH};
  auto walk = [&](auto& self, const Clip& c, const Affine& parent, double parentAlpha) -> void {
    if (!c.visible()) return;
    const double alpha = parentAlpha * c.alpha();
    if (alpha <= 0 || c.glow()) return;  // a glow draws through a layer of its own
    const Affine m = parent * c.localMatrix();
    if (const auto* g = std::get_if<GraphicContent>(&c.content()); g && g->art) {
      try {
        const auto p = planRaster(g->art.get(), 0, g->art->viewBox(), m, bounds, out);
        bool known = p && std::any_of(ahead.made_.begin(), ahead.made_.end(),
                                      [&](const Made& made) { return made.key == p->want; });
        if (p && !known) {
          render::Raster r = render::rasterOf(*g->art, p->want);
          if (r.surface) ahead.made_.push_back({g->art, p->want, std::move(r)});
        }
      } catch (const std::exception&) {
      }
    }
    for (const auto& child : c.children()) self(self, *child, m, alpha);
  };
  walk(walk, root, Affine{pixelW / kStageWidth, 0, 0, pixelH / kStageHeight, 0, 0}, 1.0);
  return ahead;
}

struct Renderer::Impl {
  Impl(SDL_Renderer* r, CaptionPainter t) : sdl(r), captions(std::move(t)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl, &info) == 0) {
      software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
      if (info.max_texture_width > 0) maxTextureW = info.max_texture_width;
      if (info.max_texture_height > 0) maxTextureH = info.max_texture_height;
    }
    targets = SDL_RenderTargetSupported(sdl) == SDL_TRUE;
  }

  SDL_Renderer* sdl;
  CaptionPainter captions;
  bool software = false;
  bool targets = false;
  int maxTextureW = 16384, maxTextureH = 16384;

  std::uint64_t frame = 0;
  std::uint64_t generation = 0;  // bumped whenever worker rasters arrive
  double outScaleX = 1, outScaleY = 1;
  double outArea = kStageWidth * kStageHeight;
  int outW = int(kStageWidth), outH = int(kStageHeight);
  std::size_t limit = kDefaultCacheLimit;
  std::size_t bytes = 0;

  std::map<std::weak_ptr<const VectorArt>, ArtRecord, std::owner_less<>> arts;
  std::map<std::weak_ptr<const Clip>, LayerRecord, std::owner_less<>> layerRecs;
  std::unordered_map<TextKey, CachedTexture, TextKeyHash> texts;
  std::map<std::weak_ptr<const Clip>, GlowEntry, std::owner_less<>> glows;

  bool clearPending = false;
  int layers = 0;  // glow layers being drawn into; 0 is the output
  render::TexturePool pool;
  std::map<std::uint64_t, render::TexturePtr> landings;  // locked, lent to the worker
  std::uint64_t lastLanding = 0;
  int slabW = 0, slabH = 0;
  std::vector<render::RasterResult> arrived;  // from the worker, not yet textures
  std::vector<RastersAhead::Made> ahead;  // for the next frame only
  render::RasterWorker worker;  // last: stopped before the caches it feeds go

  // ------------------------------------------------------------ frame

  void draw(const Clip& root, int pw, int ph) {
    ++frame;
    // Room for any view raster and any whole picture. Accelerated renderers
    // make textures cheaply, and would filter stale slab texels into the
    // edge of a scaled copy.
    if (software) {
      int w = viewSide(pw), h = viewSide(ph);
      if (w != slabW || h != slabH) retractLandings();
      slabW = w;
      slabH = h;
      pool.setSlab(w, h);
    }
    adopt(false);
    outScaleX = pw / kStageWidth;
    outScaleY = ph / kStageHeight;
    outArea = double(pw) * double(ph);
    outW = pw;
    outH = ph;
    // Most frames start with a room that covers everything: clearing first
    // would only cost a full-screen fill on the software renderer.
    clearPending = true;
    DrawState f;
    f.m = Affine{outScaleX, 0, 0, outScaleY, 0, 0};
    f.bounds = {0, 0, pw, ph};
    drawNode(root, f);
    for (auto& made : ahead) worker.discard(std::move(made.raster.surface));
    ahead.clear();
    beforeCopy(false);
    trim();
    if (frame % kReleaseSweepFrames == 0) releaseUnshown();
  }

  void drawNode(const Clip& c, const DrawState& parent) {
    if (!c.visible()) return;
    DrawState f = parent;
    f.alpha = parent.alpha * c.alpha();
    if (f.alpha <= 0) return;
    f.m = parent.m * c.localMatrix();
    if (c.glow() && targets) {
      drawGlowing(c, f);
      return;
    }
    if (drawAsLayer(c, f)) return;
    drawOwn(c, f);
  }

  void drawOwn(const Clip& c, const DrawState& f) {
    std::visit(
        [&](const auto& content) {
          using T = std::decay_t<decltype(content)>;
          if constexpr (std::is_same_v<T, GraphicContent>) {
            if (content.art) drawGraphic(c, content.art, f);
          } else if constexpr (std::is_same_v<T, TextContent>) {
            drawText(content, f);
          }
        },
        c.content());
    for (const auto& child : c.children()) drawNode(*child, f);
  }

  // ------------------------------------------------------------ pictures

  std::optional<RasterPlan> plan(const void* picture, std::uint64_t version, const Rect& vb, const Affine& m,
                                 const SDL_Rect& bounds) const {
    return planRaster(picture, version, vb, m, bounds, Output{outW, outH, maxTextureW, maxTextureH});
  }

  static RasterEntry* exact(ArtRecord& rec, const RasterKey& needed) {
    for (auto& e : rec.rasters)
      if (covers(e.key, needed)) return &e;
    return nullptr;
  }

  static bool hasFailed(const ArtRecord& rec, const RasterKey& key) {
    return std::find(rec.failed.begin(), rec.failed.end(), key) != rec.failed.end();
  }

  ArtRecord& recordOf(const std::shared_ptr<const VectorArt>& art) {
    auto it = arts.find(art);
    if (it == arts.end()) it = arts.try_emplace(std::weak_ptr<const VectorArt>(art)).first;
    return it->second;
  }

  void drawGraphic(const Clip& c, const std::shared_ptr<const VectorArt>& art, const DrawState& f) {
    ArtRecord& rec = recordOf(art);
    // Scrolled out of view is still part of the screen.
    rec.lastShown = frame;
    std::optional<RasterPlan> p = plan(art.get(), 0, art->viewBox(), f.m, f.bounds);
    if (!p) return;
    if (RasterEntry* e = exact(rec, p->needed)) {
      drawTexture(e->tex, e->region, p->seen, f);
      return;
    }

    RasterEntry* standIn = bestStandIn(rec, p->seen, p->fullW);
    bool failed = hasFailed(rec, p->want);
    if (standIn) {
      if (!failed && !arriving(p->want)) worker.request({art, nullptr, p->want, &c, Urgency::Shown});
      drawTexture(standIn->tex, standIn->region, p->seen, f);
      if (f.complete) *f.complete = false;
      return;
    }
    if (failed) return;

    // Nothing of this picture is cached yet: draw it now, so it never pops
    // in a frame late.
    RasterEntry* e = rasterise(rec, art, p->want);
    if (!e) return;
    drawTexture(e->tex, e->region, p->seen, f);
    if (!p->want.whole() &&
        std::none_of(rec.rasters.begin(), rec.rasters.end(), [](auto& r) { return r.key.whole(); })) {
      // A small picture of the whole stands in later while the view moves.
      double fullH = p->want.fullH;
      double k = std::min(1.0, std::sqrt(outArea / (p->fullW * fullH)));
      int ow = std::max(1, int(std::lround(p->fullW * k))), oh = std::max(1, int(std::lround(fullH * k)));
      worker.request({art, nullptr, RasterKey{art.get(), ow, oh, 0, 0, ow, oh}, &rec, Urgency::Shown});
    }
  }

  // ------------------------------------------------------------ layers

  // Gathers the pictures below `n`; false when something there cannot be
  // flattened (a caption, a glow).
  static bool scanLayer(const Clip& n, const Affine& m, double alpha, LayerScan& scan) {
    if (const auto* g = std::get_if<GraphicContent>(&n.content())) {
      scan.content.add(g->art.get());
      if (g->art) {
        scan.pieces.push_back({&n, g->art, m, alpha});
        scan.bounds = scan.bounds.united(m.mapRect(g->art->viewBox()));
      }
    } else if (std::holds_alternative<TextContent>(n.content())) {
      return false;
    }
    for (const auto& child : n.children()) {
      // Any change below bumps that node's revision; adding or removing one
      // changes the list of nodes.
      scan.content.add(child.get());
      scan.content.add(child->revision());
      if (!child->visible() || child->alpha() <= 0) continue;
      if (child->glow()) return false;
      if (!scanLayer(*child, m * child->localMatrix(), alpha * child->alpha(), scan)) return false;
    }
    return true;
  }

  LayerRecord* layerOf(const void* picture) {
    for (auto& [clip, rec] : layerRecs)
      if (&rec == picture) return &rec;
    return nullptr;
  }

  // A room and what is in it, drawn as one raster while that raster is
  // exact, or stands in for it: a zoom then costs one opaque copy a frame,
  // whatever the room holds. Its pictures are still rasterised one by one
  // for the frames where something in it changes.
  bool drawAsLayer(const Clip& c, const DrawState& f) {
    if (!software || layers > 0 || f.complete || c.children().empty()) return false;
    if (f.alpha < 1 || !f.m.axisAligned() || !f.m.invertible()) return false;
    std::weak_ptr<const Clip> self = c.weak_from_this();
    if (self.expired()) return false;
    LayerScan scan;
    if (!scanLayer(c, Affine{}, 1.0, scan) || scan.pieces.size() < 2 || scan.bounds.empty()) return false;
    Rect shown = f.m.mapRect(scan.bounds).intersected(toRect(f.bounds));
    if (shown.w * shown.h < outArea * kLayerMinShare) return false;

    LayerRecord& rec = layerRecs[self];
    for (const auto& piece : scan.pieces) recordOf(piece.art).lastShown = frame;
    // A room seen first is wanted as soon as may be; one whose pictures have
    // just changed may change again next frame (an animation), so its
    // raster waits for those of the pictures on show. The worker keeps the
    // latest request of each layer queued, no more.
    Urgency urgency = Urgency::Shown;
    if (!rec.known || rec.content != scan.content.h || !sameRect(rec.bounds, scan.bounds)) {
      if (rec.known) urgency = Urgency::Spare;
      forget(rec.art);
      rec.known = true;
      rec.content = scan.content.h;
      rec.bounds = scan.bounds;
      rec.sparesAsked = false;
    }
    bool resting = rec.lastFrame != 0 && rec.lastFrame + 1 == frame && sameMatrix(rec.lastMatrix, f.m);
    if (!resting) rec.sparesAsked = false;
    rec.lastMatrix = f.m;
    rec.lastFrame = frame;

    std::optional<RasterPlan> p = plan(&rec, rec.content, rec.bounds, f.m, f.bounds);
    if (!p) return false;
    if (resting && !rec.sparesAsked) {
      askSpares(scan, f);
      rec.sparesAsked = true;
    }
    if (RasterEntry* e = exact(rec.art, p->needed)) {
      drawTexture(e->tex, e->region, p->seen, f);
      return true;
    }
    if (!hasFailed(rec.art, p->want) && !arriving(p->want)) {
      const Rect& vb = rec.bounds;
      double sx = p->want.fullW / vb.w, sy = p->want.fullH / vb.h;
      const Affine grid{sx, 0, 0, sy, -vb.x * sx, -vb.y * sy};
      auto pieces = std::make_shared<std::vector<render::LayerPiece>>();
      pieces->reserve(scan.pieces.size());
      for (const auto& piece : scan.pieces) pieces->push_back({piece.art, grid * piece.m, piece.alpha});
      worker.request({nullptr, std::move(pieces), p->want, &rec, urgency});
    }
    if (RasterEntry* standIn = bestStandIn(rec.art, p->seen, p->fullW)) {
      drawTexture(standIn->tex, standIn->region, p->seen, f);
      return true;
    }
    return false;
  }

  // The rasters each picture of a layer at rest would need were it drawn by
  // itself, made while nothing else waits: the frame in which something in
  // the room changes then finds them ready.
  void askSpares(const LayerScan& scan, const DrawState& f) {
    for (const auto& piece : scan.pieces) {
      std::optional<RasterPlan> p = plan(piece.art.get(), 0, piece.art->viewBox(), f.m * piece.m, f.bounds);
      if (!p) continue;
      ArtRecord& rec = recordOf(piece.art);
      if (exact(rec, p->needed) || hasFailed(rec, p->want) || arriving(p->want)) continue;
      worker.request({piece.art, nullptr, p->want, piece.clip, Urgency::Spare});
    }
  }

  void forget(ArtRecord& rec) {
    for (auto& e : rec.rasters) {
      bytes -= e.tex.bytes();
      e.tex.recycle(pool);
    }
    rec.rasters.clear();
    rec.failed.clear();
  }

  // Done by the worker and waiting for a frame to take it in.
  bool arriving(const RasterKey& key) const {
    return std::any_of(arrived.begin(), arrived.end(), [&](const auto& r) { return r.job.key == key; });
  }

  // The cached raster closest in scale that shows all of `seen`.
  static RasterEntry* bestStandIn(ArtRecord& rec, const Rect& seen, double fullW) {
    RasterEntry* best = nullptr;
    double bestScore = 0;
    for (auto& e : rec.rasters) {
      double slackX = e.region.w / e.key.width(), slackY = e.region.h / e.key.height();
      if (e.region.x > seen.x + slackX || e.region.y > seen.y + slackY ||
          e.region.right() < seen.right() - slackX || e.region.bottom() < seen.bottom() - slackY)
        continue;
      double ratio = e.key.fullW / fullW;
      // A sharper stand-in beats a blurrier one equally far off.
      double score = std::abs(std::log(ratio)) + (ratio < 1 ? 0.05 : 0.0);
      if (!best || score < bestScore) {
        best = &e;
        bestScore = score;
      }
    }
    return best;
  }

  RasterEntry* rasterise(ArtRecord& rec, const std::shared_ptr<const VectorArt>& art, const RasterKey& key) {
    render::Raster r;
    auto made = std::find_if(ahead.begin(), ahead.end(), [&](const RastersAhead::Made& m) { return m.key == key; });
    if (made != ahead.end()) {
      r = std::move(made->raster);
      ahead.erase(made);
    } else {
      r = render::rasterOf(*art, key);
      if (!r.surface) {
        remember(rec, key);
        return nullptr;
      }
    }
    RasterEntry* e = store(rec, art->viewBox(), key, *r.surface, r.opaque, r.core);
    worker.discard(std::move(r.surface));
    // This frame already waits for a big picture drawn on the spot; making
    // spare slabs now spares the first zoom into it the same wait.
    if (pool.wantsSlab(key.width(), key.height())) stockSlabs();
    return e;
  }

  // Spare slabs for the zoom to come, as many as the cache bound leaves room
  // for: slabs made only to be freed again at the end of the frame would
  // cost the time and raise the process's peak for nothing.
  void stockSlabs() {
    const std::size_t bound = boundForOutput(), slab = pool.slabBytes();
    std::size_t used = bytes + spareBytes();
    if (slab == 0 || used >= bound) return;
    std::size_t room = (bound - used) / slab;
    pool.stock(sdl, std::min(pool.count() + room, kStockedSlabs));
  }

  // A spare slab, or one that can be reclaimed.
  bool hasSlab() {
    if (pool.empty()) reclaimSlab();
    return !pool.empty();
  }

  RasterEntry* store(ArtRecord& rec, const Rect& vb, const RasterKey& key, const SDL_Surface& s, bool opaque,
                     const SDL_Rect& core) {
    if (pool.wantsSlab(s.w, s.h) && pool.empty()) reclaimSlab();
    return keep(rec, vb, key, CachedTexture::fromSurface(sdl, s, opaque, !software, &pool), core);
  }

  RasterEntry* keep(ArtRecord& rec, const Rect& vb, const RasterKey& key, CachedTexture t, const SDL_Rect& core) {
    if (!t) {
      remember(rec, key);
      return nullptr;
    }
    t.setCore(core);
    t.touch(frame);
    bytes += t.bytes();
    rec.rasters.push_back({key, render::regionOf(vb, key), std::move(t)});
    return &rec.rasters.back();
  }

  // A new big raster takes the texture of the one least recently drawn, if
  // neither this frame nor the last drew it (a picture on show keeps its
  // raster): during a zoom that is the view of a scale gone by. Each
  // picture's latest whole raster is kept as its stand-in.
  void reclaimSlab() {
    RasterEntry* victim = nullptr;
    std::vector<RasterEntry>* from = nullptr;
    forEachRecord([&](ArtRecord& rec) {
      const RasterEntry* latestWhole = latestWholeOf(rec);
      for (auto& e : rec.rasters) {
        if (&e == latestWhole || e.tex.lastUse() + 1 >= frame || !pool.isSlab(e.tex)) continue;
        if (!victim || e.tex.lastUse() < victim->tex.lastUse()) {
          victim = &e;
          from = &rec.rasters;
        }
      }
    });
    if (!victim) return;
    bytes -= victim->tex.bytes();
    victim->tex.recycle(pool);
    from->erase(from->begin() + (victim - from->data()));
  }

  // The raster a picture's zooms fall back on.
  static const RasterEntry* latestWholeOf(const ArtRecord& rec) {
    const RasterEntry* latest = nullptr;
    for (const auto& e : rec.rasters)
      if (e.key.whole() && (!latest || e.tex.lastUse() > latest->tex.lastUse())) latest = &e;
    return latest;
  }

  template <typename F>
  void forEachRecord(F&& fn) {
    for (auto& [art, rec] : arts) fn(rec);
    for (auto& [clip, rec] : layerRecs) fn(rec.art);
  }

  // What pictures gone from the screen parsed is freed by the worker: a
  // room's worth takes milliseconds.
  void releaseUnshown() {
    for (auto& [weak, rec] : arts) {
      if (rec.lastShown + kReleaseAfterFrames >= frame) continue;
      if (auto art = weak.lock())
        if (auto parsed = art->release()) worker.discard(std::move(parsed));
    }
  }

  static void remember(ArtRecord& rec, const RasterKey& key) {
    if (rec.failed.size() >= kFailedKeysKept) rec.failed.erase(rec.failed.begin());
    rec.failed.push_back(key);
  }

  // Textures are made here, on the thread that owns the SDL renderer.
  // A frame takes in one big raster at most (copying it costs about half a
  // millisecond on the software renderer, making its texture several); the
  // rest wait for the next frames, when a raster they replace is free.
  void adopt(bool all) {
    for (auto& r : worker.takeFinished()) arrived.push_back(std::move(r));
    if (!arrived.empty()) ++generation;
    bool tookBig = false;
    std::vector<render::RasterResult> later;
    for (auto& r : arrived) {
      // Written into a landing: nothing left to copy.
      bool big = !r.landed && r.surface && pool.wantsSlab(r.surface->w, r.surface->h);
      if (big && tookBig && !all) {
        later.push_back(std::move(r));
        continue;
      }
      ArtRecord* rec = nullptr;
      Rect vb;
      if (r.job.layer) {
        // A layer whose pictures changed meanwhile has no use for it.
        LayerRecord* layer = layerOf(r.job.key.picture);
        if (layer && layer->content == r.job.key.version) {
          rec = &layer->art;
          vb = layer->bounds;
        }
      } else if (r.job.art) {
        rec = &recordOf(r.job.art);
        vb = r.job.art->viewBox();
      }
      bool have = rec && std::any_of(rec->rasters.begin(), rec->rasters.end(),
                                     [&](const RasterEntry& e) { return e.key == r.job.key; });
      if (r.landed) {
        auto it = landings.find(r.landed);
        if (it == landings.end()) continue;
        render::TexturePtr tex = std::move(it->second);
        landings.erase(it);
        SDL_UnlockTexture(tex.get());
        if (rec && !have)
          keep(*rec, vb, r.job.key, CachedTexture::fromTexture(std::move(tex), r.w, r.h, r.opaque, !software), r.core);
        else
          pool.give(std::move(tex));
        continue;
      }
      if (rec && !r.surface) remember(*rec, r.job.key);
      if (rec && r.surface && !have) {
        // Making a new big texture costs the frame several milliseconds: a
        // raster made in case it is wanted goes without, and one on show
        // waits a few frames for a slab that is not drawn any more.
        bool spare = r.job.art && r.job.urgency == Urgency::Spare;
        if (big && !hasSlab()) {
          if (spare) {
            worker.discard(std::move(r.surface));
            continue;
          }
          if (!all && r.waited < kSlabWaitFrames) {
            ++r.waited;
            later.push_back(std::move(r));
            continue;
          }
        }
        tookBig = tookBig || big;
        store(*rec, vb, r.job.key, *r.surface, r.opaque, r.core);
      }
      worker.discard(std::move(r.surface));
    }
    arrived = std::move(later);
    offerLandings();
  }

  void offerLandings() {
    if (!software) return;
    while (landings.size() < kLandings) {
      if (pool.empty()) reclaimSlab();
      render::TexturePtr t = pool.takeSpare();
      if (!t) return;
      render::Landing l;
      l.leastPixels = pool.slabMinPixels();
      if (SDL_LockTexture(t.get(), nullptr, &l.pixels, &l.pitch) != 0 ||
          SDL_QueryTexture(t.get(), nullptr, nullptr, &l.w, &l.h) != 0)
        return;
      l.id = ++lastLanding;
      worker.offer(l);
      landings.emplace(l.id, std::move(t));
    }
  }

  // Takes back the landings the worker has not written into.
  void retractLandings() {
    for (std::uint64_t id : worker.retract()) {
      auto it = landings.find(id);
      if (it == landings.end()) continue;
      SDL_UnlockTexture(it->second.get());
      landings.erase(it);
    }
  }

  // ------------------------------------------------------------ captions

  void drawText(const TextContent& t, const DrawState& f) {
    if (t.text.empty() || t.style.boxW <= 0 || t.style.boxH <= 0) return;
    const Rect box{0, 0, t.style.boxW, t.style.boxH};
    const Rect out = toRect(f.bounds);
    if (!f.m.mapRect(box).intersects(out) || !f.m.invertible()) return;
    double scale = std::max(f.m.scaleX(), f.m.scaleY());
    double side = std::max(box.w, box.h);
    scale = std::min(scale, kTextMaxSide / side);
    if (scale * side < 1) return;
    int step = int(std::lround(std::log2(scale) * kTextScaleSteps));
    // Stepping up past the cap would make a caption bigger than a texture may be.
    while (std::exp2(step / kTextScaleSteps) * side > kTextMaxSide) --step;
    TextKey key{t.text, t.style, step};
    auto it = texts.find(key);
    if (it == texts.end()) {
      SurfacePtr s = captions ? captions(t, std::exp2(step / kTextScaleSteps)) : nullptr;
      if (!s) return;
      CachedTexture tex = CachedTexture::fromSurface(sdl, *s, false, true);
      if (!tex) return;
      bytes += tex.bytes();
      it = texts.emplace(std::move(key), std::move(tex)).first;
    }
    Rect seen = f.m.inverse().mapRect(out).intersected(box);
    drawTexture(it->second, box, seen, f);
  }

  // ------------------------------------------------------------ glow

  static void fingerprint(const Clip& c, Mix& m) {
    std::visit(
        [&](const auto& content) {
          using T = std::decay_t<decltype(content)>;
          if constexpr (std::is_same_v<T, GraphicContent>) {
            m.add(content.art.get());
          } else if constexpr (std::is_same_v<T, TextContent>) {
            m.add(content.text);
            m.add(content.style);
          }
        },
        c.content());
    // Any change below bumps that node's revision; adding or removing one
    // changes the list of nodes.
    for (const auto& child : c.children()) {
      m.add(child.get());
      m.add(child->revision());
      fingerprint(*child, m);
    }
  }

  void drawGlowing(const Clip& c, const DrawState& f) {
    const Glow& glow = *c.glow();
    render::GlowPass pass = render::glowPass(glow, outScaleX, outScaleY);
    Rect local = c.localBounds();
    if (local.empty()) return;
    Affine lin = f.m;
    lin.tx = lin.ty = 0;
    // The layer is drawn relative to the clip's origin rounded to a pixel, so
    // moving a glowing clip about reuses it.
    int ox = int(std::lround(f.m.tx)), oy = int(std::lround(f.m.ty));
    Rect shape = lin.mapRect(local);
    if (!(shape.w < kLargestSide && shape.h < kLargestSide)) return;
    int rx = render::reachX(pass), ry = render::reachY(pass);
    SDL_Rect layer{int(std::floor(shape.x)) - rx, int(std::floor(shape.y)) - ry, 0, 0};
    layer.w = int(std::ceil(shape.right())) + rx - layer.x;
    layer.h = int(std::ceil(shape.bottom())) + ry - layer.y;
    // A glowing picture far bigger than the output gets a layer only where it is seen.
    SDL_Rect seen{f.bounds.x - ox - rx, f.bounds.y - oy - ry, f.bounds.w + 2 * rx, f.bounds.h + 2 * ry};
    SDL_Rect onScreen{};
    if (!SDL_IntersectRect(&layer, &seen, &onScreen)) return;
    if (double(layer.w) * layer.h > 4 * outArea || layer.w > maxTextureW || layer.h > maxTextureH) layer = onScreen;
    if (layer.w > maxTextureW || layer.h > maxTextureH) return;

    Mix content;
    fingerprint(c, content);
    GlowKey key{content.h, lin.a, lin.b, lin.c, lin.d, glow, layer.x, layer.y, layer.w, layer.h};
    std::weak_ptr<const Clip> self = c.weak_from_this();
    GlowEntry scratch;
    GlowEntry* entry = &scratch;
    if (!self.expired()) entry = &glows[self];
    bool stale = !entry->tex || !(entry->key == key) || (!entry->complete && entry->generation != generation);
    if (stale) {
      bool counted = entry != &scratch;
      if (counted) bytes -= entry->tex.bytes();
      *entry = makeGlow(c, lin, layer, pass);
      entry->key = key;
      if (counted) bytes += entry->tex.bytes();
    }
    if (!entry->tex) return;
    if (f.complete && !entry->complete) *f.complete = false;
    entry->tex.touch(frame);
    entry->tex.prepare(f.alpha);
    SDL_Rect dst{ox + layer.x, oy + layer.y, layer.w, layer.h};
    beforeCopy(false);
    SDL_RenderCopy(sdl, entry->tex.get(), nullptr, &dst);
  }

  GlowEntry makeGlow(const Clip& c, const Affine& lin, const SDL_Rect& layer, const render::GlowPass& pass) {
    GlowEntry e;
    e.generation = generation;
    render::TexturePtr target(
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, layer.w, layer.h));
    if (!target) return e;
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, target.get());
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    bool complete = true;
    DrawState inner;
    inner.m = Affine{1, 0, 0, 1, double(-layer.x), double(-layer.y)} * lin;
    inner.alpha = 1;  // the clip's own alpha applies to the finished layer
    inner.bounds = {0, 0, layer.w, layer.h};
    inner.complete = &complete;
    ++layers;
    drawOwn(c, inner);
    --layers;
    // Blending onto a transparent target leaves premultiplied colour there.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layer.w) * static_cast<std::size_t>(layer.h));
    int read = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), layer.w * 4);
    SDL_SetRenderTarget(sdl, previous);
    if (read != 0) return e;
    SurfacePtr s = render::composeGlow(pixels.data(), layer.w, layer.h, layer.w, pass);
    if (!s) return e;
    e.tex = CachedTexture::fromSurface(sdl, *s, false, !software);
    e.complete = complete;
    return e;
  }

  // ------------------------------------------------------------ compositing

  // Draws the part `want` of a texture that shows `region` (both in the
  // units `f.m` maps from).
  void drawTexture(CachedTexture& t, const Rect& region, const Rect& want, const DrawState& f) {
    double ux = t.width() / region.w, uy = t.height() / region.h;
    Rect part = want.intersected(region);
    if (part.empty()) return;
    SDL_Rect src;
    src.x = std::clamp(int(std::floor((part.x - region.x) * ux + 1e-6)), 0, t.width());
    src.y = std::clamp(int(std::floor((part.y - region.y) * uy + 1e-6)), 0, t.height());
    src.w = std::clamp(int(std::ceil((part.right() - region.x) * ux - 1e-6)), 0, t.width()) - src.x;
    src.h = std::clamp(int(std::ceil((part.bottom() - region.y) * uy - 1e-6)), 0, t.height()) - src.y;
    if (src.w <= 0 || src.h <= 0) return;
    Rect used{region.x + src.x / ux, region.y + src.y / uy, src.w / ux, src.h / uy};
    t.touch(frame);
    t.prepare(f.alpha);
    const Affine& m = f.m;

    if (!m.axisAligned()) {
      // SDL turns the rectangle about its centre, clockwise on screen.
      Point centre = m.apply({used.x + used.w / 2, used.y + used.h / 2});
      double w = used.w * m.scaleX(), h = used.h * m.scaleY();
      double angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
      SDL_FRect dst{float(centre.x - w / 2), float(centre.y - h / 2), float(w), float(h)};
      auto flip = m.determinant() < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
      beforeCopy(false);
      SDL_RenderCopyExF(sdl, t.get(), &src, &dst, angle, nullptr, flip);
      return;
    }

    int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
    Rect d = m.mapRect(used);
    if (std::abs(d.w - src.w) <= 0.5 && std::abs(d.h - src.h) <= 0.5) {
      // One texel per pixel, on the pixel grid: a plain copy, exactly as sharp
      // as the raster.
      SDL_Rect dst{int(std::lround(d.x)), int(std::lround(d.y)), src.w, src.h};
      copy(t, src, dst, flip);
      return;
    }
    if (!software) {
      SDL_FRect dst{float(d.x), float(d.y), float(d.w), float(d.h)};
      beforeCopy(false);
      SDL_RenderCopyExF(sdl, t.get(), &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
      return;
    }
    // The software renderer scales a copy that sticks out of the target
    // through a temporary surface the size of the whole copy, which for a
    // zoomed room is hundreds of megabytes: keep to the target, and to whole
    // pixels, which it would truncate to anyway.
    Rect c = d.intersected(toRect(f.bounds));
    if (c.empty()) return;
    double tx = src.w / d.w, ty = src.h / d.h;  // texels per pixel
    double l = (flip & SDL_FLIP_HORIZONTAL) ? d.right() - c.right() : c.x - d.x;
    double r = (flip & SDL_FLIP_HORIZONTAL) ? d.right() - c.x : c.right() - d.x;
    double top = (flip & SDL_FLIP_VERTICAL) ? d.bottom() - c.bottom() : c.y - d.y;
    double bot = (flip & SDL_FLIP_VERTICAL) ? d.bottom() - c.y : c.bottom() - d.y;
    SDL_Rect s2;
    s2.x = src.x + int(std::lround(l * tx));
    s2.y = src.y + int(std::lround(top * ty));
    s2.w = std::max(1, src.x + int(std::lround(r * tx)) - s2.x);
    s2.h = std::max(1, src.y + int(std::lround(bot * ty)) - s2.y);
    s2.w = std::min(s2.w, t.width() - s2.x);
    s2.h = std::min(s2.h, t.height() - s2.y);
    int x0 = int(std::lround(c.x)), y0 = int(std::lround(c.y));
    SDL_Rect dst{x0, y0, int(std::lround(c.right())) - x0, int(std::lround(c.bottom())) - y0};
    if (dst.w <= 0 || dst.h <= 0 || s2.w <= 0 || s2.h <= 0) return;
    copy(t, s2, dst, flip);
  }

  void copy(CachedTexture& t, const SDL_Rect& src, const SDL_Rect& dst, int flip) {
    SDL_Rect core;
    if (software && flip == SDL_FLIP_NONE && !t.replaces() && t.fullAlpha() && src.w == dst.w && src.h == dst.h &&
        SDL_IntersectRect(&src, &t.core(), &core) && 3L * core.w * core.h >= long(src.w) * src.h) {
      // The solid core replaces what is under it; only the rim is blended.
      beforeCopy(false);
      auto part = [&](int x, int y, int w, int h) {
        if (w <= 0 || h <= 0) return;
        SDL_Rect from{x, y, w, h}, to{dst.x + x - src.x, dst.y + y - src.y, w, h};
        SDL_RenderCopy(sdl, t.get(), &from, &to);
      };
      part(src.x, src.y, src.w, core.y - src.y);
      part(src.x, core.y + core.h, src.w, src.y + src.h - core.y - core.h);
      part(src.x, core.y, core.x - src.x, core.h);
      part(core.x + core.w, core.y, src.x + src.w - core.x - core.w, core.h);
      t.setMode(SDL_BLENDMODE_NONE);
      part(core.x, core.y, core.w, core.h);
      t.setMode(SDL_BLENDMODE_BLEND);
      return;
    }
    beforeCopy(t.replaces() && dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= outW && dst.y + dst.h >= outH);
    if (flip == SDL_FLIP_NONE)
      SDL_RenderCopy(sdl, t.get(), &src, &dst);
    else
      SDL_RenderCopyEx(sdl, t.get(), &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
  }

  // Clears the output before the first thing drawn on it, unless that
  // thing replaces every pixel anyway.
  void beforeCopy(bool hidesAll) {
    if (!clearPending || layers > 0) return;
    clearPending = false;
    if (hidesAll) return;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
  }

  // ------------------------------------------------------------ cache bound

  void trim() {
    for (auto it = arts.begin(); it != arts.end();) {
      if (it->first.expired()) {
        for (auto& e : it->second.rasters) bytes -= e.tex.bytes();
        it = arts.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = layerRecs.begin(); it != layerRecs.end();) {
      if (it->first.expired()) {
        for (auto& e : it->second.art.rasters) bytes -= e.tex.bytes();
        it = layerRecs.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = glows.begin(); it != glows.end();) {
      if (it->first.expired()) {
        bytes -= it->second.tex.bytes();
        it = glows.erase(it);
      } else {
        ++it;
      }
    }
    // The textures of all kinds, with what the bound needs to know of each.
    struct Held {
      const CachedTexture* tex;
      render::CacheItem item;
    };
    std::vector<Held> held;
    forEachRecord([&](ArtRecord& rec) {
      const RasterEntry* latestWhole = latestWholeOf(rec);
      for (auto& e : rec.rasters) held.push_back({&e.tex, {e.tex.bytes(), e.tex.lastUse(), &e == latestWhole}});
    });
    for (auto& [key, tex] : texts) held.push_back({&tex, {tex.bytes(), tex.lastUse(), false}});
    for (auto& [clip, g] : glows) held.push_back({&g.tex, {g.tex.bytes(), g.tex.lastUse(), false}});
    std::vector<render::CacheItem> items;
    items.reserve(held.size());
    for (const auto& h : held) items.push_back(h.item);
    const render::CacheBudget budget = budgetForOutput();
    const std::size_t bound = render::cacheBound(items, frame, budget);
    // A few slabs for the next zoom are not part of any screen: they count
    // against the hard bound only.
    const std::size_t reserve = (kReservedSlabs + kLandings) * pool.slabBytes();
    auto beyondReserve = [&] { return spareBytes() > reserve ? spareBytes() - reserve : 0; };
    if (bytes + beyondReserve() <= bound && bytes + spareBytes() <= budget.hard) return;
    // Spare slabs go before any raster, down to that reserve; all of them,
    // and the landings, past the hard bound.
    pool.keep(kReservedSlabs);
    if (bytes + spareBytes() > budget.hard) {
      pool.clear();
      retractLandings();
    }
    std::unordered_set<const CachedTexture*> evict;
    for (std::size_t i : render::itemsToDrop(items, beyondReserve(), frame, budget)) evict.insert(held[i].tex);
    if (evict.empty()) return;
    forEachRecord([&](ArtRecord& rec) {
      for (auto it = rec.rasters.begin(); it != rec.rasters.end();) {
        if (!evict.contains(&it->tex)) {
          ++it;
          continue;
        }
        bytes -= it->tex.bytes();
        it = rec.rasters.erase(it);
      }
    });
    for (auto it = texts.begin(); it != texts.end();) {
      if (!evict.contains(&it->second)) {
        ++it;
        continue;
      }
      bytes -= it->second.bytes();
      it = texts.erase(it);
    }
    for (auto it = glows.begin(); it != glows.end();) {
      if (!evict.contains(&it->second.tex)) {
        ++it;
        continue;
      }
      bytes -= it->second.tex.bytes();
      it = glows.erase(it);
    }
  }

  // Scaled with the output's pixels.
  render::CacheBudget budgetForOutput() const {
    double k = std::max(1.0, outArea / (kStageWidth * kStageHeight));
    return {boundForOutput(), static_cast<std::size_t>(static_cast<double>(kCacheMargin) * k), kRecentFrames};
  }

  std::size_t boundForOutput() const {
    double k = std::max(1.0, outArea / (kStageWidth * kStageHeight));
    return static_cast<std::size_t>(static_cast<double>(limit) * k);
  }

  std::size_t spareBytes() const { return pool.bytes() + landings.size() * pool.slabBytes(); }

  void flush() {
    worker.waitIdle();
    adopt(true);
  }
};

Renderer::Renderer(SDL_Renderer* sdl, TextEngine& text)
    : Renderer(sdl, [&text](const TextContent& t, double scale) { return text.render(t, scale); }) {}
Renderer::Renderer(SDL_Renderer* sdl, CaptionPainter captions)
    : impl_(std::make_unique<Impl>(sdl, std::move(captions))) {}
Renderer::~Renderer() = default;

void Renderer::draw(const Clip& root, int pixelW, int pixelH) { impl_->draw(root, pixelW, pixelH); }
void Renderer::useAhead(RastersAhead ahead) { impl_->ahead = std::move(ahead.made_); }
bool Renderer::busy() const { return impl_->worker.busy() || !impl_->arrived.empty(); }
void Renderer::flush() { impl_->flush(); }
std::size_t Renderer::cachedBytes() const { return impl_->bytes + impl_->spareBytes(); }
void Renderer::setCacheLimit(std::size_t bytes) {
  impl_->limit = bytes;
  impl_->trim();
}

}  // namespace stage
