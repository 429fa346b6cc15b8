// Pixel checks of the display-list renderer, on SDL's software renderer (the
// one the headless front end takes screenshots with) and, where the machine
// has one, on an accelerated renderer; and of the vector pictures it draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "stage/asset_error.hpp"
#include "stage/clip.hpp"
#include "stage/library.hpp"
#include "stage/renderer.hpp"
#include "stage/vector_art.hpp"

namespace {

using stage::Clip;
using stage::ClipPtr;
using stage::Renderer;
using stage::VectorArt;

const std::filesystem::path kData = std::filesystem::path(AFTERHOURS_TEST_DATA) / "render";
constexpr int kStageW = 1147, kStageH = 659;

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

Rgba pixelOf(const SDL_Surface& s, int x, int y) {
  const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * s.pitch);
  std::uint32_t p = row[x];
  return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF), int(p >> 24)};
}

bool isRed(Rgba p) { return p.r > 200 && p.g < 40 && p.b < 40; }
bool isBlack(Rgba p) { return p.r < 40 && p.g < 40 && p.b < 40; }
bool isGreen(Rgba p) { return p.g > 80 && p.r < 40 && p.b < 40; }

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// Captions as plain boxes of the style's colour, counted, so that tests see
// when the renderer asks for one again.
struct CaptionLog {
  std::vector<std::pair<std::string, double>> made;
};

Renderer::CaptionPainter boxCaptions(CaptionLog& log) {
  return [&log](const stage::TextContent& t, double scale) {
    log.made.emplace_back(t.text, scale);
    int w = std::max(1, int(std::lround(t.style.boxW * scale)));
    int h = std::max(1, int(std::lround(t.style.boxH * scale)));
    stage::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr,
                 SDL_MapRGBA(s->format, t.style.color.r, t.style.color.g, t.style.color.b, 255));
    return s;
  };
}

struct WindowFree {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// The software renderer draws onto a surface, as the headless front end
// does; the accelerated one (OpenGL through SDL's offscreen video driver,
// where the machine has it) into a hidden window, read back after each frame.
enum class Backend { Software, Accelerated };

// Mesa's GL drivers leave allocations behind at exit, which LeakSanitizer
// would report against this binary; sanitized builds check the software
// renderer only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::string backendName(Backend b) { return b == Backend::Software ? "software" : "accelerated"; }

// An output of a given size with a renderer on it.
class Canvas {
 public:
  explicit Canvas(Backend backend = Backend::Software, int w = kStageW, int h = kStageH)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    if (backend == Backend::Software) {
      sdl_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    } else {
      if (kSanitized) return;
      if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
      video_ = true;
      window_.reset(SDL_CreateWindow("render test", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL));
      if (window_)
        sdl_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    }
    if (sdl_) renderer_.emplace(sdl_.get(), boxCaptions(captions));
  }
  ~Canvas() {
    renderer_.reset();
    sdl_.reset();
    window_.reset();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool ok() const { return renderer_.has_value(); }

  void draw(const Clip& root) {
    renderer_->draw(root, surface_->w, surface_->h);
    if (window_)
      SDL_RenderReadPixels(sdl_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, surface_->pixels, surface_->pitch);
    SDL_RenderPresent(sdl_.get());
  }
  // Colour at a point given in stage units.
  Rgba at(double sx, double sy) const {
    return pixelOf(*surface_, int(sx * surface_->w / kStageW), int(sy * surface_->h / kStageH));
  }
  Rgba px(int x, int y) const { return pixelOf(*surface_, x, y); }
  bool samePixelsAs(const Canvas& other) const {
    return surface_->w == other.surface_->w && surface_->h == other.surface_->h &&
           std::memcmp(surface_->pixels, other.surface_->pixels,
                       static_cast<std::size_t>(surface_->pitch) * static_cast<std::size_t>(surface_->h)) == 0;
  }
  Renderer& renderer() { return *renderer_; }

  CaptionLog captions;  // before renderer_, which holds on to it

 private:
  std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
  bool video_ = false;
  std::unique_ptr<SDL_Window, WindowFree> window_;
  std::unique_ptr<SDL_Renderer, RendererFree> sdl_;
  std::optional<Renderer> renderer_;
};

#define NEED_CANVAS(canvas) \
  if (!(canvas).ok()) GTEST_SKIP() << "no such renderer here" << (kSanitized ? " (sanitized build)" : "")

const auto kBackends = testing::Values(Backend::Software, Backend::Accelerated);

ClipPtr picture(const std::string& file) {
  auto c = std::make_shared<Clip>();
  c->setContent(stage::GraphicContent{VectorArt::load(kData / file)});
  return c;
}

ClipPtr group(std::initializer_list<ClipPtr> children) {
  auto g = std::make_shared<Clip>();
  for (auto& c : children) g->addChild(c);
  return g;
}

// ---------------------------------------------------------------- placement

struct PlacementCase {
  const char* name;
  double x, y, scaleX, scaleY, rotation;
  int outW, outH;
  std::vector<stage::Point> red;    // stage points the square must cover
  std::vector<stage::Point> clear;  // and must not
};

class Placement : public testing::TestWithParam<std::tuple<PlacementCase, Backend>> {};

// square.svg is red on [25, 75] x [25, 75] of a 100 x 100 viewBox.
const PlacementCase kPlacements[] = {
    {"at_1x", 100, 50, 1, 1, 0, kStageW, kStageH, {{127, 77}, {173, 123}}, {{122, 100}, {178, 100}, {150, 72}, {150, 128}}},
    {"scaled_2x", 100, 50, 2, 2, 0, kStageW, kStageH, {{153, 103}, {247, 197}}, {{146, 150}, {254, 150}, {200, 96}}},
    {"output_stretched", 100, 50, 1, 1, 0, 574, 200, {{129, 80}, {171, 120}}, {{118, 100}, {182, 100}, {150, 68}, {150, 132}}},
    {"non_uniform", 100, 50, 3, 0.5, 0, kStageW, kStageH, {{180, 64}, {320, 86}}, {{170, 75}, {330, 75}, {250, 60}, {250, 90}}},
    // (u, v) -> (400 - v, 100 + u)
    {"turned_90", 400, 100, 1, 1, 90, kStageW, kStageH, {{327, 127}, {373, 173}}, {{322, 150}, {378, 150}, {450, 150}}},
    // (u, v) -> (400 + u, 100 - v)
    {"mirrored", 400, 100, 1, -1, 0, kStageW, kStageH, {{427, 27}, {473, 73}}, {{450, 150}, {450, 80}}},
    // centre (50, 50) -> (400, 170.7); (434, 135) lies in the square unturned only
    {"turned_45", 400, 100, 1, 1, 45, kStageW, kStageH, {{400, 170}, {400, 140}}, {{434, 135}, {450, 150}}},
};

TEST_P(Placement, SquareLandsWhereTheClipSays) {
  const auto& [c, backend] = GetParam();
  Canvas canvas(backend, c.outW, c.outH);
  NEED_CANVAS(canvas);
  auto sq = picture("square.svg");
  sq->setPosition(c.x, c.y);
  sq->setScaleX(c.scaleX);
  sq->setScaleY(c.scaleY);
  sq->setRotation(c.rotation);
  auto root = group({sq});
  canvas.draw(*root);
  for (auto p : c.red) EXPECT_TRUE(isRed(canvas.at(p.x, p.y))) << "at " << p.x << "," << p.y;
  for (auto p : c.clear) EXPECT_TRUE(isBlack(canvas.at(p.x, p.y))) << "at " << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(Renderer, Placement, testing::Combine(testing::ValuesIn(kPlacements), kBackends),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  backendName(std::get<1>(info.param));
                         });

// ---------------------------------------------------------------- alpha and visibility

struct AlphaCase {
  double parent, child;
  int red;  // over black
};

class AlphaNesting : public testing::TestWithParam<std::tuple<AlphaCase, Backend>> {};

std::string alphaCaseName(const testing::TestParamInfo<std::tuple<AlphaCase, Backend>>& info) {
  const auto& c = std::get<0>(info.param);
  return "parent" + std::to_string(int(c.parent * 100)) + "_child" + std::to_string(int(c.child * 100)) + "_" +
         backendName(std::get<1>(info.param));
}

TEST_P(AlphaNesting, MultipliesDownTheTree) {
  const auto& [c, backend] = GetParam();
  Canvas canvas(backend);
  NEED_CANVAS(canvas);
  auto sq = picture("square.svg");
  sq->setAlpha(c.child);
  auto parent = group({sq});
  parent->setAlpha(c.parent);
  parent->setPosition(100, 100);
  auto root = group({parent});
  canvas.draw(*root);
  EXPECT_NEAR(canvas.at(150, 150).r, c.red, 3);
  EXPECT_LT(canvas.at(150, 150).g, 3);
}

INSTANTIATE_TEST_SUITE_P(Renderer, AlphaNesting,
                         testing::Combine(testing::Values(AlphaCase{1, 1, 255}, AlphaCase{0.5, 1, 128},
                                                          AlphaCase{0.5, 0.5, 64}, AlphaCase{1, 0.25, 64}),
                                          kBackends),
                         alphaCaseName);

class OnEachRenderer : public testing::TestWithParam<Backend> {};

TEST_P(OnEachRenderer, HiddenOrTransparentNodesDrawNothing) {
  struct Case {
    const char* name;
    bool parentVisible, childVisible;
    double childAlpha;
  };
  for (auto c : {Case{"hidden parent", false, true, 1}, Case{"hidden child", true, false, 1},
                 Case{"transparent child", true, true, 0}}) {
    Canvas canvas(GetParam());
    NEED_CANVAS(canvas);
    auto sq = picture("square.svg");
    sq->setVisible(c.childVisible);
    sq->setAlpha(c.childAlpha);
    auto parent = group({sq});
    parent->setVisible(c.parentVisible);
    // A visible sibling proves the frame was drawn at all.
    auto sibling = picture("square.svg");
    sibling->setX(300);
    auto root = group({parent, sibling});
    canvas.draw(*root);
    EXPECT_TRUE(isBlack(canvas.at(50, 50))) << c.name;
    EXPECT_TRUE(isRed(canvas.at(350, 50))) << c.name;
  }
}

TEST_P(OnEachRenderer, TranslucentPicturesShowWhatIsBehindButSeamsDoNot) {
  Canvas canvas(GetParam());
  NEED_CANVAS(canvas);
  auto sq = picture("square.svg");
  sq->setPosition(100, 50);
  // A veil of half-transparent white over the left half of the stage.
  auto veil = picture("half-alpha.svg");
  veil->setScaleX(kStageW / 20.0);
  veil->setScaleY(kStageH / 10.0);
  // Two fills meeting inside output column 650: antialiasing leaves that
  // column a quarter transparent, which must not let the black through.
  auto seam = picture("seam.svg");
  seam->setPosition(600, 400);
  auto root = group({sq, veil, seam});
  canvas.draw(*root);

  Rgba overSquare = canvas.px(150, 100), overBlack = canvas.px(400, 100);
  EXPECT_GE(overSquare.r, 250);
  EXPECT_NEAR(overSquare.g, 128, 4);
  EXPECT_NEAR(overBlack.r, 128, 4);
  Rgba atSeam = canvas.px(650, 450);
  EXPECT_GE(atSeam.g + atSeam.b, 245) << atSeam.g << "," << atSeam.b;
  EXPECT_GT(atSeam.g, 60);
  EXPECT_GT(atSeam.b, 60);
}

// ---------------------------------------------------------------- zoom

// edge.svg is white left of x = 500.5 and black right of it; a raster at 1x
// has a grey column there, which a plain 25x enlargement spreads over 25 px.
struct EdgeScan {
  int greys = 0;  // pixels part way between white and black
  int lastWhite = -1;
};

EdgeScan scanRow(const Canvas& canvas, int y) {
  EdgeScan s;
  for (int x = 0; x < kStageW; ++x) {
    int v = canvas.px(x, y).r;
    if (v > 10 && v < 245) ++s.greys;
    if (v >= 245) s.lastWhite = x;
  }
  return s;
}

// The room zoomed 25x about the edge, which lands on output column 573.
void zoomOnEdge(Clip& room) {
  room.setScale(25);
  room.setPosition(573 - 500.5 * 25, 329.5 - 329.5 * 25);
}

TEST_P(OnEachRenderer, ZoomedViewIsCrispOnceTheWorkerHasFinished) {
  Canvas canvas(GetParam());
  NEED_CANVAS(canvas);
  auto room = picture("edge.svg");
  auto root = group({room});
  canvas.draw(*root);  // the whole room at 1x is cached now
  zoomOnEdge(*room);
  canvas.draw(*root);
  // The zoomed frame is not held up: it shows the enlarged 1x raster while the
  // crisp view is made elsewhere.
  EXPECT_TRUE(canvas.renderer().busy());
  EXPECT_GT(scanRow(canvas, 300).greys, 10);

  canvas.renderer().flush();
  EXPECT_FALSE(canvas.renderer().busy());
  canvas.draw(*root);
  EdgeScan crisp = scanRow(canvas, 300);
  EXPECT_LE(crisp.greys, 2);
  EXPECT_NEAR(crisp.lastWhite, 572, 1);
  EXPECT_FALSE(canvas.renderer().busy());
}

TEST_P(OnEachRenderer, PictureFirstSeenZoomedIsCrispAtOnce) {
  Canvas canvas(GetParam());
  NEED_CANVAS(canvas);
  auto room = picture("edge.svg");
  zoomOnEdge(*room);
  auto root = group({room});
  canvas.draw(*root);
  EdgeScan s = scanRow(canvas, 100);
  EXPECT_LE(s.greys, 2);
  EXPECT_NEAR(s.lastWhite, 572, 1);
}

TEST_P(OnEachRenderer, PanningAZoomedViewKeepsItCrispAndInPlace) {
  Canvas canvas(GetParam());
  NEED_CANVAS(canvas);
  auto room = picture("edge.svg");
  zoomOnEdge(*room);
  auto root = group({room});
  canvas.draw(*root);
  room->setX(room->x() - 300);
  canvas.draw(*root);
  canvas.renderer().flush();
  canvas.draw(*root);
  EdgeScan s = scanRow(canvas, 100);
  EXPECT_LE(s.greys, 2);
  EXPECT_NEAR(s.lastWhite, 272, 1);
}

// ---------------------------------------------------------------- glow

struct GlowCase {
  const char* name;
  bool inner, knockout;
  bool (*centre)(Rgba);      // middle of the square
  bool (*insideEdge)(Rgba);  // 2 px inside its left edge
  bool (*outsideEdge)(Rgba); // 3 px outside it
};

bool mixedRedGreen(Rgba p) { return p.g > 80 && p.r > 40 && p.r < 200; }

class GlowDrawing : public testing::TestWithParam<std::tuple<GlowCase, Backend>> {};

// The square covers output pixels [125, 175) on both axes.
TEST_P(GlowDrawing, PaintsTheGlowColourWhereItShould) {
  const auto& [c, backend] = GetParam();
  Canvas canvas(backend);
  NEED_CANVAS(canvas);
  auto sq = picture("square.svg");
  sq->setPosition(100, 100);
  stage::Glow glow;
  glow.color = {0, 255, 0, 255};
  glow.blurX = glow.blurY = 8;
  glow.strength = 2;
  glow.inner = c.inner;
  glow.knockout = c.knockout;
  sq->setGlow(glow);
  auto root = group({sq});
  canvas.draw(*root);
  EXPECT_TRUE(c.centre(canvas.px(150, 150))) << "centre";
  EXPECT_TRUE(c.insideEdge(canvas.px(127, 150))) << "inside the edge";
  EXPECT_TRUE(c.outsideEdge(canvas.px(122, 150))) << "outside the edge";
  EXPECT_TRUE(isBlack(canvas.px(105, 150))) << "beyond the glow";
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, GlowDrawing,
    testing::Combine(testing::Values(GlowCase{"outer", false, false, isRed, isRed, isGreen},
                                     GlowCase{"outer_knockout", false, true, isBlack, isBlack, isGreen},
                                     GlowCase{"inner", true, false, isRed, mixedRedGreen, isBlack},
                                     GlowCase{"inner_knockout", true, true, isBlack, isGreen, isBlack}),
                     kBackends),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + backendName(std::get<1>(info.param)); });

TEST_P(OnEachRenderer, GlowFollowsChangesInsideTheGlowingClip) {
  Canvas canvas(GetParam());
  NEED_CANVAS(canvas);
  auto sq = picture("square.svg");
  auto icon = group({sq});
  icon->setPosition(100, 100);
  stage::Glow glow;
  glow.color = {0, 255, 0, 255};
  icon->setGlow(glow);
  auto root = group({icon});
  canvas.draw(*root);
  ASSERT_TRUE(isRed(canvas.px(150, 150)));

  sq->setX(200);  // a change of the child only: the icon's own revision stays
  canvas.draw(*root);
  EXPECT_TRUE(isBlack(canvas.px(150, 150)));
  EXPECT_TRUE(isRed(canvas.px(350, 150)));
  EXPECT_TRUE(isGreen(canvas.px(322, 150)));

  icon->setPosition(300, 300);  // moving the icon moves its glow too
  canvas.draw(*root);
  EXPECT_TRUE(isRed(canvas.px(550, 350)));
  EXPECT_TRUE(isGreen(canvas.px(522, 350)));
  EXPECT_TRUE(isBlack(canvas.px(350, 150)));
}

// ---------------------------------------------------------------- rasters made ahead

ClipPtr placed(const std::string& file, double x, double y, double scale) {
  auto c = picture(file);
  c->setPosition(x, y);
  c->setScale(scale);
  return c;
}

TEST_P(OnEachRenderer, RastersMadeAheadAreForWhatIsShownAndDrawTheSameFirstFrame) {
  Canvas usual(GetParam()), ahead(GetParam());
  NEED_CANVAS(usual);
  // Kept to a corner: on the software renderer, pictures over a good part of
  // the screen would be drawn as one layer instead.
  auto ring = VectorArt::load(kData / "ring.svg");
  auto root = group({placed("square.svg", 300, 300, 0.8), placed("ring.svg", 250, 10, 0.5)});
  for (int i = 0; i < 2; ++i) {  // one raster for both
    auto twin = std::make_shared<Clip>();
    twin->setContent(stage::GraphicContent{ring});
    twin->setScale(1.5);
    root->addChild(twin);
  }
  auto hidden = placed("square.svg", 100, 100, 2);
  hidden->setVisible(false);
  root->addChild(hidden);
  auto clear = placed("square.svg", 100, 100, 3);
  clear->setAlpha(0);
  root->addChild(clear);

  auto made = stage::RastersAhead::make(*root, kStageW, kStageH);
  EXPECT_EQ(made.count(), 3u);
  ahead.renderer().useAhead(std::move(made));
  usual.draw(*root);
  ahead.draw(*root);
  EXPECT_TRUE(ahead.samePixelsAs(usual)) << "the first frame differs from one drawn without rasters ahead";
}

TEST_P(OnEachRenderer, NoRastersAheadForWhatIsOffTheScreenAndNoneUsedAtAnotherSize) {
  Canvas usual(GetParam()), ahead(GetParam());
  NEED_CANVAS(usual);
  EXPECT_EQ(stage::RastersAhead::make(*group({placed("ring.svg", 5000, 300, 1)}), kStageW, kStageH).count(), 0u);
  auto root = group({placed("ring.svg", 80, 60, 1.5)});
  auto made = stage::RastersAhead::make(*root, kStageW / 2, kStageH / 2);
  ASSERT_EQ(made.count(), 1u);
  ahead.renderer().useAhead(std::move(made));
  usual.draw(*root);
  ahead.draw(*root);
  EXPECT_TRUE(ahead.samePixelsAs(usual));
}

TEST_P(OnEachRenderer, AStageOfAnotherSizeIsStretchedOverTheOutputAndMadeAheadForIt) {
  Canvas canvas(GetParam(), 800, 600);
  NEED_CANVAS(canvas);
  const stage::StageFormat small{.width = 400, .height = 300, .frameRate = 30};
  canvas.renderer().setStage(small);
  // The red square of square.svg covers (125, 75)-(175, 125) of the stage:
  // twice that in output pixels.
  auto root = group({placed("square.svg", 100, 50, 1)});
  canvas.draw(*root);
  EXPECT_TRUE(isRed(canvas.px(300, 200)));
  EXPECT_TRUE(isRed(canvas.px(255, 155)));
  EXPECT_TRUE(isBlack(canvas.px(245, 200)));
  EXPECT_TRUE(isBlack(canvas.px(300, 255)));

  // Past the right edge of that stage, though not of the default one.
  auto beyond = group({placed("square.svg", 450, 50, 1)});
  EXPECT_EQ(stage::RastersAhead::make(*beyond, 800, 600, small).count(), 0u);
  EXPECT_EQ(stage::RastersAhead::make(*root, 800, 600, small).count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Renderer, OnEachRenderer, kBackends,
                         [](const auto& info) { return backendName(info.param); });

// ---------------------------------------------------------------- captions

TEST(RendererText, CaptionIsMadeOnceAtTheOutputScaleAndAgainWhenItChanges) {
  Canvas canvas(Backend::Software, 574, 330);  // half the design size
  auto label = std::make_shared<Clip>();
  stage::TextStyle style;
  style.color = {0, 0, 255, 255};
  style.boxW = 200;
  style.boxH = 40;
  label->setContent(stage::TextContent{style, "Open"});
  label->setPosition(300, 200);
  auto root = group({label});
  canvas.draw(*root);
  canvas.draw(*root);
  ASSERT_EQ(canvas.captions.made.size(), 1u);
  EXPECT_NEAR(canvas.captions.made[0].second, 0.5, 1e-9);
  EXPECT_GT(canvas.at(310, 210).b, 200);
  EXPECT_GT(canvas.at(490, 235).b, 200);
  EXPECT_LT(canvas.at(510, 220).b, 40);

  label->setText("Close");
  canvas.draw(*root);
  canvas.draw(*root);
  ASSERT_EQ(canvas.captions.made.size(), 2u);
  EXPECT_EQ(canvas.captions.made[1].first, "Close");
}

// ---------------------------------------------------------------- cache bound

TEST(RendererCache, StaysWithinItsLimit) {
  Canvas canvas;
  constexpr std::size_t kLimit = 1 << 20;
  canvas.renderer().setCacheLimit(kLimit);
  auto sq = picture("square.svg");
  auto root = group({sq});
  // 100 x 100 units at up to 4x: up to 640 KB a raster, so two never fit.
  for (double s = 1; s <= 4; s += 0.25) {
    sq->setScale(s);
    canvas.draw(*root);
    canvas.renderer().flush();
    canvas.draw(*root);
    EXPECT_LE(canvas.renderer().cachedBytes(), kLimit) << "at scale " << s;
    EXPECT_TRUE(isRed(canvas.at(50 * s, 50 * s))) << "at scale " << s;
  }
}

// ---------------------------------------------------------------- vector art

TEST(VectorArtLoad, BadFilesNameThemselves) {
  struct Case {
    const char* file;
    int line;
  };
  for (auto c : {Case{"no-such-picture.svg", 0}, Case{"broken.svg", 3}, Case{"not-a-picture.svg", 0}}) {
    try {
      VectorArt::load(kData / c.file)->check();
      ADD_FAILURE() << c.file << " loaded";
    } catch (const stage::AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
      EXPECT_EQ(e.line(), c.line) << e.what();
    }
  }
}

TEST(VectorArtLoad, ReadsTheViewBox) {
  auto art = VectorArt::load(kData / "ring.svg");
  EXPECT_EQ(art->viewBox().w, 200);
  EXPECT_EQ(art->viewBox().h, 200);
}

// Where the ring answers a hit test, however its mask was made.
struct RingHit {
  stage::Point p;
  bool opaque;
};
constexpr RingHit kRingHits[] = {
    {{100, 100}, false},  // the hole
    {{100, 30}, true},    // the ring
    {{170, 100}, true},
    {{100, 55}, false},   // just inside the hole
    {{20, 20}, false},    // 5 % paint
    {{-5, 100}, false},   // outside the picture
    {{250, 100}, false},
};

TEST(VectorArtHit, HoleAndFaintPaintDoNotCount) {
  auto ring = VectorArt::load(kData / "ring.svg");
  for (const RingHit& c : kRingHits) EXPECT_EQ(ring->opaqueAt(c.p), c.opaque) << c.p.x << "," << c.p.y;
}

TEST(VectorArtHit, AMaskTakenFromARasterOfTheWholePictureAnswersTheSame) {
  for (int side : {200, 333, 900}) {
    auto ring = VectorArt::load(kData / "ring.svg");
    auto raster = ring->render(ring->viewBox(), side, side);
    ASSERT_TRUE(raster);
    ring->maskFrom(*raster);
    for (const RingHit& c : kRingHits)
      EXPECT_EQ(ring->opaqueAt(c.p), c.opaque) << "from " << side << " px at " << c.p.x << "," << c.p.y;
  }
}

TEST(VectorArtHit, AMaskIsTakenOnlyFromARasterAsFineAndWhenThereIsNone) {
  struct Case {
    const char* name;
    int side;           // of an all-opaque stand-in raster
    bool maskedBefore;  // the picture was hit-tested first
    bool holeCatches;   // whether the ring's hole then catches the pointer
  };
  const Case cases[] = {
      {"a raster as fine as the mask is taken", 200, false, true},
      {"a coarser raster is not", 40, false, false},
      {"a mask already made stays", 400, true, false},
  };
  for (const Case& c : cases) {
    auto ring = VectorArt::load(kData / "ring.svg");
    if (c.maskedBefore) ring->opaqueAt({100, 100});
    std::unique_ptr<SDL_Surface, SurfaceFree> solid(
        SDL_CreateRGBSurfaceWithFormat(0, c.side, c.side, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(solid.get(), nullptr, 0xFF000000u);
    ring->maskFrom(*solid);
    EXPECT_EQ(ring->opaqueAt({100, 100}), c.holeCatches) << c.name;
    EXPECT_TRUE(ring->opaqueAt({100, 30})) << c.name;
  }
}

TEST(VectorArtRender, MapsTheRegionOntoTheSurfaceInStraightAlpha) {
  auto sq = VectorArt::load(kData / "square.svg");
  // The right half of the picture, squeezed into 20 x 40.
  auto s = sq->render({50, 0, 50, 100}, 20, 40);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->w, 20);
  ASSERT_EQ(s->h, 40);
  EXPECT_TRUE(isRed(pixelOf(*s, 2, 20)));
  EXPECT_EQ(pixelOf(*s, 12, 20).a, 0);  // x 80
  EXPECT_EQ(pixelOf(*s, 2, 5).a, 0);    // y 12.5

  auto half = VectorArt::load(kData / "half-alpha.svg")->render({0, 0, 10, 10}, 4, 4);
  Rgba p = pixelOf(*half, 1, 1);
  EXPECT_NEAR(p.a, 128, 2);
  EXPECT_GE(p.r, 253);  // not darkened by premultiplication
}

TEST(VectorArtRender, ConcurrentCallsAgreeWithASingleOne) {
  auto ring = VectorArt::load(kData / "ring.svg");
  auto expected = ring->render({0, 0, 200, 200}, 160, 160);
  ASSERT_TRUE(expected);
  std::vector<int> mismatches(6, 0);
  {
    std::vector<std::jthread> threads;
    for (std::size_t t = 0; t < mismatches.size(); ++t)
      threads.emplace_back([&, t] {
        for (int i = 0; i < 8; ++i) {
          auto s = ring->render({0, 0, 200, 200}, 160, 160);
          for (int y = 0; y < 160; y += 3)
            for (int x = 0; x < 160; x += 3)
              if (pixelOf(*s, x, y).a != pixelOf(*expected, x, y).a) ++mismatches[t];
        }
      });
  }
  for (int m : mismatches) EXPECT_EQ(m, 0);
}

}  // namespace

TEST(VectorArtLoad, APictureBrokenFurtherInStartsTheGameAndIsReportedWhenFirstNeeded) {
  // Its viewBox is readable, so loading takes no parse; drawing it draws nothing.
  auto art = VectorArt::load(kData / "broken.svg");
  EXPECT_EQ(art->viewBox().w, 10);
  testing::internal::CaptureStderr();
  EXPECT_EQ(art->render(art->viewBox(), 8, 8), nullptr);
  EXPECT_FALSE(art->opaqueAt({5, 5}));
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("broken.svg:3:"), std::string::npos) << said;
  EXPECT_EQ(said.find("broken.svg", said.find("broken.svg") + 1), std::string::npos) << "reported more than once";

  stage::Library lib;
  lib.parse("symbol b\n  graphic broken.svg\nend\nsymbol r\n  graphic ring.svg\nend\n", "t.clips", kData);
  auto problems = lib.checkArt();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("broken.svg:3:"), std::string::npos) << problems[0];
}
