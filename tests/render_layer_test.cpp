// Rooms drawn as one raster, the worker that makes rasters, and translucent
// shapes made cheaper to paint: each must look exactly as the plain way of
// drawing would, on SDL's software renderer (where they are used).
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "stage/clip.hpp"
#include "stage/render/layer.hpp"
#include "stage/render/pixels.hpp"
#include "stage/render/raster_worker.hpp"
#include "stage/render/svg_rewrite.hpp"
#include "stage/renderer.hpp"
#include "stage/vector_art.hpp"

namespace {

using stage::Clip;
using stage::ClipPtr;
using stage::VectorArt;
using stage::render::foldShapeOpacity;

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

std::uint32_t wordAt(const SDL_Surface& s, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * s.pitch)[x];
}

bool isRed(Rgba p) { return p.r > 200 && p.g < 40 && p.b < 40; }
bool isBlack(Rgba p) { return p.r < 40 && p.g < 40 && p.b < 40; }
bool isGreen(Rgba p) { return p.g > 200 && p.r < 40 && p.b < 40; }

// Largest difference of any channel between two surfaces of one size.
int largestDifference(const SDL_Surface& a, const SDL_Surface& b) {
  int worst = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      Rgba p = pixelOf(a, x, y), q = pixelOf(b, x, y);
      worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
    }
  return worst;
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

OwnedSurface copyOf(const SDL_Surface& s) {
  return OwnedSurface(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&s), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Pictures written for one test, gone with it.
class Folder {
 public:
  Folder()
      : path_(std::filesystem::temp_directory_path() /
              ("afterhours-render-" + std::to_string(::getpid()) + "-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
    std::filesystem::create_directories(path_);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  std::shared_ptr<VectorArt> picture(const std::string& name, const std::string& svg) const {
    std::ofstream(path_ / name) << svg;
    return VectorArt::load(path_ / name);
  }

 private:
  std::filesystem::path path_;
};

std::string svg(const std::string& viewBox, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + viewBox + "\">" + body + "</svg>";
}

// ---------------------------------------------------------------- translucent shapes

struct FoldCase {
  const char* name;
  std::string source;
  const char* expected;  // an attribute the result must have; null: the source must stay as it is
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

class OpacityFolding : public testing::TestWithParam<FoldCase> {};

TEST_P(OpacityFolding, MovesOnlyWhatLooksTheSameMoved) {
  const FoldCase& c = GetParam();
  std::string out = foldShapeOpacity(c.source);
  if (!c.expected) {
    EXPECT_EQ(out, c.source);
    return;
  }
  EXPECT_NE(out.find(c.expected), std::string::npos) << out;
  EXPECT_EQ(out.find(" opacity="), std::string::npos) << out;
}

const FoldCase kFoldCases[] = {
    {"line", svg("0 0 10 10", R"svg(<line x1="0" y1="0" x2="9" y2="9" stroke="#fff" opacity="0.5"/>)svg"),
     "stroke-opacity=\"0.5\""},
    {"outline", svg("0 0 10 10", R"svg(<path d="M0 0L9 9" fill="none" stroke="#fff" opacity="0.25"/>)svg"),
     "stroke-opacity=\"0.25\""},
    {"fill_alone", svg("0 0 10 10", R"svg(<rect width="5" height="5" fill="#f00" opacity="0.5"/>)svg"),
     "fill-opacity=\"0.5\""},
    {"black_by_default", svg("0 0 10 10", R"svg(<circle cx="5" cy="5" r="3" opacity="0.5"/>)svg"),
     "fill-opacity=\"0.5\""},
    {"own_fill_opacity", svg("0 0 10 10", R"svg(<rect width="5" height="5" fill="#f00" fill-opacity="0.8" opacity="0.5"/>)svg"),
     "fill-opacity=\"0.4\""},
    {"inherited_fill_opacity",
     svg("0 0 10 10", R"svg(<g fill-opacity="0.5"><rect width="5" height="5" fill="#f00" opacity="0.5"/></g>)svg"),
     "fill-opacity=\"0.25\""},
    {"inherited_stroke", svg("0 0 10 10", R"svg(<g stroke="#fff"><path d="M0 0L9 9" fill="none" opacity="0.5"/></g>)svg"),
     "stroke-opacity=\"0.5\""},
    {"id_without_use", svg("0 0 10 10", R"svg(<rect id="a" width="5" height="5" fill="#f00" opacity="0.5"/>)svg"),
     "fill-opacity=\"0.5\""},
    {"marker_none", svg("0 0 10 10", R"svg(<line x2="9" y2="9" stroke="#fff" marker-end="none" opacity="0.5"/>)svg"),
     "stroke-opacity=\"0.5\""},
    {"fill_and_stroke",
     svg("0 0 10 10", R"svg(<rect width="5" height="5" fill="#f00" stroke="#fff" opacity="0.5"/>)svg"), nullptr},
    {"inherited_stroke_over_fill",
     svg("0 0 10 10", R"svg(<g stroke="#fff"><rect width="5" height="5" fill="#f00" opacity="0.5"/></g>)svg"), nullptr},
    {"group", svg("0 0 10 10", R"svg(<g opacity="0.5"><rect width="5" height="5" fill="#f00"/></g>)svg"), nullptr},
    {"style_attribute", svg("0 0 10 10", R"svg(<rect width="5" height="5" style="stroke:#fff" opacity="0.5"/>)svg"), nullptr},
    {"class", svg("0 0 10 10", R"svg(<rect class="c" width="5" height="5" fill="#f00" opacity="0.5"/>)svg"), nullptr},
    {"style_sheet",
     svg("0 0 10 10", R"svg(<style>rect{stroke:#fff}</style><rect width="5" height="5" fill="#f00" opacity="0.5"/>)svg"),
     nullptr},
    {"used_elsewhere",
     svg("0 0 10 10", R"svg(<rect id="a" width="5" height="5" fill="#f00" opacity="0.5"/><use href="#a" x="5"/>)svg"),
     nullptr},
    {"in_defs", svg("0 0 10 10", R"svg(<defs><rect width="5" height="5" fill="#f00" opacity="0.5"/></defs>)svg"), nullptr},
    {"filtered", svg("0 0 10 10", R"svg(<rect width="5" height="5" fill="#f00" filter="url(#f)" opacity="0.5"/>)svg"),
     nullptr},
    {"clipped", svg("0 0 10 10", R"svg(<rect width="5" height="5" fill="#f00" clip-path="url(#c)" opacity="0.5"/>)svg"),
     nullptr},
    {"markers", svg("0 0 10 10", R"svg(<line x2="9" y2="9" stroke="#fff" marker-end="url(#m)" opacity="0.5"/>)svg"), nullptr},
    {"percentage", svg("0 0 10 10", R"svg(<rect width="5" height="5" fill="#f00" opacity="50%"/>)svg"), nullptr},
    {"shape_with_children", svg("0 0 10 10", R"svg(<rect width="5" height="5" fill="#f00" opacity="0.5"><title>t</title></rect>)svg"),
     nullptr},
    {"unquoted", svg("0 0 10 10", R"svg(<rect width="5" height="5" fill="#f00" opacity=0.5/>)svg"), nullptr},
    {"unclosed", R"svg(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5" fill="#f00" opacity="0.5"/>)svg",
     nullptr},
    {"entities",
     R"svg(<!DOCTYPE svg [<!ENTITY o "0.5">]><svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5" opacity="0.5"/></svg>)svg",
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Render, OpacityFolding, testing::ValuesIn(kFoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderOpacityFolding, LeavesCommentsAlone) {
  std::string source = svg("0 0 10 10", R"svg(<!-- <rect opacity="0.5"/> --><line x2="9" y2="9" stroke="#fff" opacity="0.5"/>)svg");
  std::string out = foldShapeOpacity(source);
  EXPECT_NE(out.find(R"svg(<!-- <rect opacity="0.5"/> -->)svg"), std::string::npos) << out;
  EXPECT_NE(out.find("stroke-opacity=\"0.5\""), std::string::npos) << out;
}

// A translucent shape inside a group of that opacity is what the SVG means by
// the shape's opacity; the group is never rewritten, so it shows what the
// rewritten shape must look like.
TEST(RenderOpacityFolding, ShapesLookAsTheyWouldThroughAGroup) {
  const std::string back = R"svg(<rect width="100" height="100" fill="#ffffff"/><rect x="50" width="50" height="100" fill="#203040"/>)svg";
  const std::string shapes[] = {
      R"svg(<line x1="0" y1="10" x2="100" y2="90" stroke="#ff0000" stroke-width="6" stroke-linecap="round" OPACITY/>)svg",
      R"svg(<circle cx="40" cy="40" r="25" fill="#00a0ff" OPACITY/>)svg",
      R"svg(<path d="M10 80 C 30 20, 70 20, 90 80" fill="none" stroke="#102010" stroke-width="4" OPACITY/>)svg",
      // Not rewritten: its stroke lies over its own fill.
      R"svg(<rect x="20" y="20" width="60" height="60" fill="#0000ff" stroke="#ffff00" stroke-width="10" OPACITY/>)svg",
  };
  Folder folder;
  int n = 0;
  for (const auto& shape : shapes) {
    auto own = shape, grouped = shape;
    own.replace(own.find("OPACITY"), 7, "opacity=\"0.45\"");
    grouped.replace(grouped.find("OPACITY"), 7, "");
    auto a = folder.picture("own" + std::to_string(n) + ".svg", svg("0 0 100 100", back + own));
    auto b = folder.picture("group" + std::to_string(n) + ".svg",
                            svg("0 0 100 100", back + "<g opacity=\"0.45\">" + grouped + "</g>"));
    ++n;
    // At rest and seen closely, where each pixel of the shape is on its own.
    for (auto [region, size] : {std::pair{stage::Rect{0, 0, 100, 100}, 200}, std::pair{stage::Rect{30, 15, 20, 20}, 400}}) {
      auto sa = a->render(region, size, size), sb = b->render(region, size, size);
      ASSERT_TRUE(sa && sb);
      // A group rounds the shape's edge coverage once more than its paint does.
      EXPECT_LE(largestDifference(*sa, *sb), 4) << shape << " at " << size;
    }
  }
  // Where the yellow stroke covers the blue fill, the group shows yellow over
  // white: the fill is not seen through it.
  auto a = folder.picture("check.svg", svg("0 0 100 100", back + [&] {
                                            auto s = shapes[3];
                                            return s.replace(s.find("OPACITY"), 7, "opacity=\"0.5\"");
                                          }()));
  auto s = a->render({0, 0, 100, 100}, 100, 100);
  Rgba p = pixelOf(*s, 22, 40);
  EXPECT_NEAR(p.r, 255, 3);
  EXPECT_NEAR(p.g, 255, 3);
  EXPECT_NEAR(p.b, 128, 3);
}

TEST(RenderCutDocument, TellsWhichPicturesLibrsvgCompositesThroughScratchSurfaces) {
  EXPECT_TRUE(stage::render::composites(svg("0 0 10 10", R"svg(<g opacity="0.5"><rect width="5" height="5"/></g>)svg")));
  EXPECT_TRUE(stage::render::composites(svg("0 0 10 10", R"svg(<rect width="5" height="5" style="opacity: 0.5"/>)svg")));
  EXPECT_FALSE(stage::render::composites(svg("0 0 10 10", R"svg(<rect width="5" height="5" fill-opacity="0.5"/>)svg")));
  EXPECT_FALSE(stage::render::composites(svg("0 0 10 10", R"svg(<rect width="5" height="5" style="stroke-opacity:0.5"/>)svg")));
}

TEST(RenderCutDocument, ReplacesTheOutermostViewBoxOnly) {
  const std::string source =
      R"svg(<?xml version="1.0"?><!-- a room --><svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10"><svg viewBox="0 0 5 5"/></svg>)svg";
  auto cut = stage::render::withViewBox(source, {1.5, 2, 3.25, 4});
  ASSERT_TRUE(cut);
  EXPECT_NE(cut->find(R"svg(<?xml version="1.0"?><!-- a room --><svg xmlns="http://www.w3.org/2000/svg" width="10" viewBox="1.5 2 3.25 4" preserveAspectRatio="none">)svg"),
            std::string::npos)
      << *cut;
  EXPECT_NE(cut->find(R"svg(<svg viewBox="0 0 5 5"/>)svg"), std::string::npos) << *cut;
  EXPECT_FALSE(stage::render::withViewBox("<html><svg viewBox=\"0 0 1 1\"/></html>", {0, 0, 1, 1}));
}

// Seen closely, a picture with translucent groups is drawn from a document
// cut down to what is seen; it must look as the whole document would.
TEST(RenderCutDocument, AZoomedPictureWithTranslucentGroupsLooksAsTheWholeOne) {
  Folder folder;
  const std::string outside = R"svg(<rect x="105" y="0" width="50" height="100" fill="#0000ff"/>)svg";
  auto grouped = folder.picture(
      "grouped.svg",
      svg("0 0 100 100", R"svg(<rect width="100" height="100" fill="#ffffff"/><g opacity="0.5"><rect x="10" y="10" width="30" height="30" fill="#ff0000"/><circle cx="90" cy="20" r="15" fill="#00ff00"/></g>)svg" + outside));
  // The same without groups: a translucent fill of each shape.
  auto plain = folder.picture(
      "plain.svg",
      svg("0 0 100 100", R"svg(<rect width="100" height="100" fill="#ffffff"/><rect x="10" y="10" width="30" height="30" fill="#ff0000" fill-opacity="0.5"/><circle cx="90" cy="20" r="15" fill="#00ff00" fill-opacity="0.5"/>)svg" + outside));
  for (auto [region, size] : {std::pair{stage::Rect{5, 5, 40, 40}, 400}, std::pair{stage::Rect{85, 0, 30, 30}, 300}}) {
    auto a = grouped->render(region, size, size), b = plain->render(region, size, size);
    ASSERT_TRUE(a && b);
    EXPECT_LE(largestDifference(*a, *b), 4) << region.x;
  }
  // Past the viewBox's right edge, at x 100, nothing: not even the rectangle
  // drawn there.
  auto s = grouped->render({85, 0, 30, 30}, 300, 300);
  EXPECT_EQ(pixelOf(*s, 260, 100).a, 0);
  EXPECT_EQ(pixelOf(*s, 140, 100).a, 255);
  Rgba red = pixelOf(*grouped->render({5, 5, 40, 40}, 400, 400), 200, 200);
  EXPECT_NEAR(red.g, 128, 3);
  EXPECT_EQ(red.r, 255);
}

// ---------------------------------------------------------------- layers

TEST(RenderLayer, PaintsItsPiecesBackToFrontInStraightAlpha) {
  auto square = VectorArt::load(kData / "square.svg");    // red on [25, 75] of 100
  auto veil = VectorArt::load(kData / "half-alpha.svg");  // white at half alpha over 10 x 10
  std::vector<stage::render::LayerPiece> pieces{{square, stage::Affine{}, 1.0},
                                                {veil, stage::Affine{10, 0, 0, 10, 0, 0}, 1.0}};
  auto s = stage::render::composeLayer(pieces, 0, 0, 100, 100);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->w, 100);
  Rgba over = pixelOf(*s, 50, 50), alone = pixelOf(*s, 10, 10);
  EXPECT_EQ(over.a, 255);
  EXPECT_EQ(over.r, 255);
  EXPECT_NEAR(over.g, 128, 2);
  EXPECT_NEAR(alone.a, 128, 2);
  EXPECT_GE(alone.r, 253);  // straight, not darkened

  pieces = {{square, stage::Affine{}, 0.5}};
  s = stage::render::composeLayer(pieces, 0, 0, 100, 100);
  Rgba faded = pixelOf(*s, 50, 50);
  EXPECT_NEAR(faded.a, 128, 2);
  EXPECT_GE(faded.r, 253);
  EXPECT_EQ(pixelOf(*s, 10, 10).a, 0);
}

TEST(RenderLayer, PlacesTurnedMirroredAndPartialPieces) {
  Folder folder;
  // Red on the left half, green on the right.
  auto halves = folder.picture(
      "halves.svg", svg("0 0 100 100", R"svg(<rect width="50" height="100" fill="#ff0000"/><rect x="50" width="50" height="100" fill="#00ff00"/>)svg"));
  auto square = VectorArt::load(kData / "square.svg");

  // (u, v) -> (200 - v, u): the halves land on x [100, 200], red above
  // y 50 and green below; the square on x [125, 175], y [25, 75].
  std::vector<stage::render::LayerPiece> turned{{halves, stage::Affine{0, 1, -1, 0, 200, 0}, 1.0}};
  auto s = stage::render::composeLayer(turned, 0, 0, 200, 100);
  ASSERT_TRUE(s);
  EXPECT_TRUE(isRed(pixelOf(*s, 150, 25)));
  EXPECT_TRUE(isGreen(pixelOf(*s, 150, 75)));
  EXPECT_EQ(pixelOf(*s, 50, 50).a, 0);
  turned = {{square, stage::Affine{0, 1, -1, 0, 200, 0}, 1.0}};
  s = stage::render::composeLayer(turned, 0, 0, 200, 100);
  EXPECT_TRUE(isRed(pixelOf(*s, 150, 50)));
  EXPECT_EQ(pixelOf(*s, 150, 90).a, 0);
  EXPECT_EQ(pixelOf(*s, 110, 50).a, 0);

  std::vector<stage::render::LayerPiece> mirrored{{halves, stage::Affine{-1, 0, 0, 1, 100, 0}, 1.0}};
  s = stage::render::composeLayer(mirrored, 0, 0, 100, 100);
  EXPECT_TRUE(isGreen(pixelOf(*s, 20, 50)));
  EXPECT_TRUE(isRed(pixelOf(*s, 80, 50)));

  // The part [50, 100) x [50, 100) of the grid of a layer twice as big.
  std::vector<stage::render::LayerPiece> doubled{{halves, stage::Affine{2, 0, 0, 2, 0, 0}, 1.0}};
  s = stage::render::composeLayer(doubled, 50, 50, 150, 100);
  ASSERT_EQ(s->w, 100);
  ASSERT_EQ(s->h, 50);
  EXPECT_TRUE(isRed(pixelOf(*s, 45, 10)));
  EXPECT_TRUE(isGreen(pixelOf(*s, 55, 10)));
}

// ---------------------------------------------------------------- the worker

TEST(RenderWorker, WritesAFinishedRasterIntoALandingThatFitsIt) {
  auto ring = VectorArt::load(kData / "ring.svg");
  auto direct = ring->render(ring->viewBox(), 160, 160);
  std::vector<std::uint32_t> landing(200 * 200, 0xDEADBEEF);
  stage::render::RasterWorker worker;
  worker.offer({7, landing.data(), 200 * 4, 200, 200, 100 * 100});
  stage::render::RasterKey big{ring.get(), 160, 160, 0, 0, 160, 160};
  stage::render::RasterKey small{ring.get(), 40, 40, 0, 0, 40, 40};
  // Two askers: a newer request of one asker would replace its older one.
  int smallAsker = 0, bigAsker = 0;
  worker.request({ring, nullptr, small, &smallAsker});
  worker.request({ring, nullptr, big, &bigAsker});
  worker.waitIdle();
  auto done = worker.takeFinished();
  ASSERT_EQ(done.size(), 2u);
  for (const auto& r : done) {
    if (r.job.key == small) {
      // Too small to be worth a landing.
      EXPECT_TRUE(r.surface);
      EXPECT_EQ(r.landed, 0u);
      continue;
    }
    EXPECT_FALSE(r.surface);
    EXPECT_EQ(r.landed, 7u);
    EXPECT_EQ(r.w, 160);
    EXPECT_EQ(r.h, 160);
    int mismatches = 0;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 160; ++x)
        if (landing[std::size_t(y) * 200 + std::size_t(x)] != wordAt(*direct, x, y)) ++mismatches;
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(landing[160], 0xDEADBEEFu);  // right of the raster: untouched
  }
  EXPECT_TRUE(worker.retract().empty());

  worker.offer({8, landing.data(), 200 * 4, 200, 200});
  auto back = worker.retract();
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0], 8u);
}

TEST(RenderWorker, RastersOnShowGoBeforeSpareOnes) {
  auto ring = VectorArt::load(kData / "ring.svg");
  stage::render::RasterWorker worker;
  auto key = [&](int side) { return stage::render::RasterKey{ring.get(), side, side, 0, 0, side, side}; };
  using stage::render::Urgency;
  int askers[3] = {};
  // Whether or not the worker has begun the first when the others come, the
  // one on show is drawn before the spare one.
  worker.request({ring, nullptr, key(1500), &askers[0], Urgency::Shown});
  worker.request({ring, nullptr, key(30), &askers[1], Urgency::Spare});
  worker.request({ring, nullptr, key(40), &askers[2], Urgency::Shown});
  worker.waitIdle();
  std::vector<int> order;
  for (const auto& r : worker.takeFinished()) order.push_back(r.job.key.fullW);
  EXPECT_EQ(order, (std::vector<int>{1500, 40, 30}));
}

// ---------------------------------------------------------------- rooms

// A software renderer on a surface of the design size, as the headless front
// end has.
class Screen {
 public:
  Screen()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kStageW, kStageH, 32, SDL_PIXELFORMAT_ARGB8888)),
        sdl_(SDL_CreateSoftwareRenderer(surface_.get())),
        renderer_(sdl_.get(), stage::Renderer::CaptionPainter{}) {}
  void draw(const Clip& root) {
    renderer_.draw(root, kStageW, kStageH);
    SDL_RenderPresent(sdl_.get());
  }
  void settle(const Clip& root) {
    draw(root);
    while (renderer_.busy()) {
      renderer_.flush();
      draw(root);
    }
  }
  Rgba at(int x, int y) const { return pixelOf(*surface_, x, y); }
  const SDL_Surface& surface() const { return *surface_; }
  stage::Renderer& renderer() { return renderer_; }

 private:
  std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
  std::unique_ptr<SDL_Renderer, RendererFree> sdl_;
  stage::Renderer renderer_;
};

ClipPtr picture(const std::string& file, double x = 0, double y = 0) {
  auto c = std::make_shared<Clip>();
  c->setContent(stage::GraphicContent{VectorArt::load(kData / file)});
  c->setPosition(x, y);
  return c;
}

// A room as the levels have one: a backdrop that fills the stage (white left
// of x 500.5, black right of it) and things on it, and beside the room a
// caption, as on the game's stage (which cannot be one raster with it).
struct Room {
  Room() {
    root = std::make_shared<Clip>();
    room = std::make_shared<Clip>();
    room->addChild(picture("edge.svg"));
    square = picture("square.svg", 600, 200);  // red on [625, 675] x [225, 275]
    room->addChild(square);
    veil = picture("half-alpha.svg", 700, 400);  // white at half alpha on [700, 800] x [400, 500]
    veil->setScale(10);
    room->addChild(veil);
    root->addChild(room);
    auto caption = std::make_shared<Clip>();
    caption->setContent(stage::TextContent{stage::TextStyle{}, "Score"});
    caption->setPosition(900, 600);
    root->addChild(caption);
  }
  ClipPtr root, room, square, veil;
};

TEST(RenderRooms, ARoomAsOneRasterLooksAsItsPicturesDrawnOneByOne) {
  Screen screen;
  Room r;
  screen.draw(*r.root);  // nothing cached: each picture drawn by itself
  auto first = copyOf(screen.surface());
  screen.settle(*r.root);
  EXPECT_LE(largestDifference(*first, screen.surface()), 2);
  EXPECT_TRUE(isRed(screen.at(650, 250)));
  EXPECT_NEAR(screen.at(750, 450).r, 128, 3);  // the veil over black
  EXPECT_GE(screen.at(300, 300).r, 250);
  EXPECT_TRUE(isBlack(screen.at(900, 300)));
}

// The room zoomed 25x about the backdrop's edge, which lands on output
// column 573; the square's left edge, at stage x 625, lands on 3686.
void zoomRoom(Clip& room, double scale) {
  room.setScale(scale);
  room.setPosition(573 - 500.5 * scale, 329.5 - 329.5 * scale);
}

TEST(RenderRooms, AZoomedRoomIsInPlaceDuringTheZoomAndCrispAfterIt) {
  Screen screen;
  Room r;
  // The square moves next to the edge so that both are seen at 25x:
  // red from stage x 515, output column 935.5.
  r.square->setPosition(490, 290);
  screen.settle(*r.root);
  for (double scale : {1.5, 3.0, 7.0, 15.0, 25.0}) {
    zoomRoom(*r.room, scale);
    screen.draw(*r.root);
    // Stand-ins are blurred, never misplaced.
    double edge = 573, red = 573 + (515 - 500.5) * scale;
    EXPECT_GE(screen.at(int(edge) - 40, 330).r, 200) << scale;
    if (red - edge > 80) {
      EXPECT_TRUE(isBlack(screen.at(int(edge + red) / 2, 330))) << scale;
    }
    if (red + 40 < kStageW) {
      EXPECT_TRUE(isRed(screen.at(int(red) + 40, 330))) << scale;
    }
  }
  screen.settle(*r.root);
  int greys = 0, lastWhite = -1, firstRed = -1;
  for (int x = 0; x < kStageW; ++x) {
    Rgba p = screen.at(x, 330);
    if (p.r > 10 && p.r < 245) ++greys;
    if (p.r >= 245 && p.g >= 245) lastWhite = x;
    if (firstRed < 0 && isRed(p)) firstRed = x;
  }
  EXPECT_LE(greys, 2);
  EXPECT_NEAR(lastWhite, 572, 1);
  EXPECT_NEAR(firstRed, 936, 1);
}

TEST(RenderRooms, AChangeInsideARoomShowsInTheVeryNextFrame) {
  Screen screen;
  Room r;
  screen.settle(*r.root);
  ASSERT_TRUE(isRed(screen.at(650, 250)));

  r.square->hide();
  screen.draw(*r.root);
  EXPECT_TRUE(isBlack(screen.at(650, 250)));

  r.square->show();
  r.square->setX(r.square->x() + 150);
  screen.draw(*r.root);
  EXPECT_TRUE(isBlack(screen.at(650, 250)));
  EXPECT_TRUE(isRed(screen.at(800, 250)));

  screen.settle(*r.root);
  EXPECT_TRUE(isRed(screen.at(800, 250)));
  EXPECT_TRUE(isBlack(screen.at(650, 250)));

  // A picture changed deeper down, and one that moves every frame.
  auto holder = std::make_shared<Clip>();
  auto inner = picture("square.svg", 0, 0);
  holder->addChild(inner);
  holder->setPosition(900, 400);  // red on [925, 975] x [425, 475]
  r.room->addChild(holder);
  screen.settle(*r.root);
  for (int step = 1; step <= 6; ++step) {
    inner->setY(step * 20.0);
    screen.draw(*r.root);
    EXPECT_TRUE(isRed(screen.at(950, 450 + step * 20))) << step;
    EXPECT_FALSE(isRed(screen.at(950, 430 + (step - 1) * 20))) << step;
    if (step % 2 == 0) {
      screen.renderer().flush();
      screen.draw(*r.root);
      EXPECT_TRUE(isRed(screen.at(950, 450 + step * 20))) << step;
    }
  }
}

TEST(RenderRooms, ATurnedPictureInARoomLandsWhereItWould) {
  Screen screen;
  Room r;
  Folder folder;
  // Red on the left half, green on the right; turned, (u, v) -> (400 - v,
  // 100 + u): on x [300, 400], red on y [100, 150] and green on [150, 200].
  auto turned = std::make_shared<Clip>();
  turned->setContent(stage::GraphicContent{folder.picture(
      "halves.svg", svg("0 0 100 100", R"svg(<rect width="50" height="100" fill="#ff0000"/><rect x="50" width="50" height="100" fill="#00ff00"/>)svg"))});
  turned->setPosition(400, 100);
  turned->setRotation(90);
  r.room->addChild(turned);
  screen.draw(*r.root);
  auto first = copyOf(screen.surface());
  screen.settle(*r.root);
  const std::pair<int, int> red[] = {{310, 110}, {350, 125}, {390, 140}};
  const std::pair<int, int> green[] = {{310, 160}, {350, 175}, {390, 190}};
  const std::pair<int, int> white[] = {{290, 150}, {410, 150}, {350, 90}, {350, 210}};
  const SDL_Surface* perPicture = first.get();
  for (const SDL_Surface* shot : {perPicture, &screen.surface()}) {
    for (auto [x, y] : red) EXPECT_TRUE(isRed(pixelOf(*shot, x, y))) << x << "," << y;
    for (auto [x, y] : green) EXPECT_TRUE(isGreen(pixelOf(*shot, x, y))) << x << "," << y;
    for (auto [x, y] : white) EXPECT_GE(pixelOf(*shot, x, y).g, 245) << x << "," << y;
  }
}

TEST(RenderRooms, AFadingRoomShowsEachOfItsPicturesFaded) {
  Screen screen;
  Room r;
  r.square->setPosition(200, 200);  // red on [225, 275] x [225, 275], over white
  r.room->setAlpha(0.5);
  screen.settle(*r.root);
  // White at half over black, then red at half over that: each picture is
  // faded by itself, as the alpha of a parent does everywhere else.
  Rgba p = screen.at(250, 250);
  EXPECT_NEAR(p.r, 191, 4);
  EXPECT_NEAR(p.g, 64, 4);
  EXPECT_NEAR(screen.at(100, 100).r, 128, 3);
}

// ---------------------------------------------------------------- solid cores

// Blue, solid on [40, 560] x [40, 360] of a 600 x 400 picture, with a red
// rim at half alpha all round it.
const std::string kFramedPanel = svg("0 0 600 400",
    R"svg(<rect width="600" height="400" fill="#ff0000" fill-opacity="0.5"/><rect x="40" y="40" width="520" height="320" fill="#0000ff"/>)svg");

TEST(RenderSolidCore, FindsTheSolidPartOfARasterOnly) {
  Folder folder;
  auto panel = folder.picture("panel.svg", kFramedPanel);
  auto s = panel->render(panel->viewBox(), 600, 400);
  SDL_Rect core = stage::render::solidCore(*s);
  // Inside the solid part, on whole 8 x 8 blocks, and nearly all of it.
  EXPECT_GE(core.x, 40);
  EXPECT_GE(core.y, 40);
  EXPECT_LE(core.x + core.w, 560);
  EXPECT_LE(core.y + core.h, 360);
  EXPECT_GE(core.w, 512);
  EXPECT_GE(core.h, 312);

  auto veil = VectorArt::load(kData / "half-alpha.svg");
  SDL_Rect none = stage::render::solidCore(*veil->render(veil->viewBox(), 600, 400));
  EXPECT_EQ(none.w * none.h, 0);
  SDL_Rect small = stage::render::solidCore(*panel->render(panel->viewBox(), 120, 80));
  EXPECT_EQ(small.w * small.h, 0);
}

TEST(RenderSolidCore, APictureCopiedCoreAndRimApartLooksAsOneCopy) {
  Folder folder;
  auto root = std::make_shared<Clip>();
  auto back = picture("edge.svg");  // white left of 500.5, black right
  root->addChild(back);
  auto panel = std::make_shared<Clip>();
  panel->setContent(stage::GraphicContent{folder.picture("panel.svg", kFramedPanel)});
  panel->setPosition(300, 100);  // the core on [340, 860] x [140, 460]
  root->addChild(panel);
  // A caption beside them keeps the stage from being one raster.
  auto caption = std::make_shared<Clip>();
  caption->setContent(stage::TextContent{stage::TextStyle{}, "Score"});
  root->addChild(caption);
  Screen screen;
  screen.settle(*root);
  auto blue = [](Rgba p) { return p.b > 245 && p.r < 10 && p.g < 10; };
  for (auto [x, y] : {std::pair{340, 140}, std::pair{859, 459}, std::pair{600, 300}, std::pair{345, 459}, std::pair{859, 141}})
    EXPECT_TRUE(blue(screen.at(x, y))) << x << "," << y;
  // The rim at half alpha: red over white, red over black.
  for (auto [x, y] : {std::pair{320, 300}, std::pair{450, 120}, std::pair{450, 480}}) {
    Rgba p = screen.at(x, y);
    EXPECT_GE(p.r, 250) << x << "," << y;
    EXPECT_NEAR(p.g, 128, 3) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{880, 300}, std::pair{700, 120}, std::pair{700, 480}}) {
    Rgba p = screen.at(x, y);
    EXPECT_NEAR(p.r, 128, 3) << x << "," << y;
    EXPECT_LE(p.g, 3) << x << "," << y;
  }
  // Nothing of the panel past its edges.
  EXPECT_GE(screen.at(298, 300).g, 250);
  EXPECT_LE(screen.at(902, 300).r, 3);
}

}  // namespace
