// Rasters made ahead for the first frame, and hit masks taken from a raster
// made for the screen: both must give what the usual way gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "stage/clip.hpp"
#include "stage/renderer.hpp"
#include "stage/vector_art.hpp"

namespace {

using stage::Clip;
using stage::ClipPtr;
using stage::VectorArt;

const std::filesystem::path kData = std::filesystem::path(AFTERHOURS_TEST_DATA) / "render";
constexpr int kW = 1147, kH = 659;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

Surface blank(int w, int h) { return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)); }

ClipPtr placed(const std::shared_ptr<const VectorArt>& art, double x, double y, double scale) {
  auto c = std::make_shared<Clip>();
  c->setContent(stage::GraphicContent{art});
  c->setX(x);
  c->setY(y);
  c->setScaleX(scale);
  c->setScaleY(scale);
  return c;
}

// Draws `root` once on the software renderer, with `ahead` when given.
Surface drawOnce(const Clip& root, stage::RastersAhead* ahead) {
  Surface out = blank(kW, kH);
  std::unique_ptr<SDL_Renderer, RendererFree> sdl(SDL_CreateSoftwareRenderer(out.get()));
  stage::Renderer renderer(sdl.get(), [](const stage::TextContent&, double) { return stage::SurfacePtr{}; });
  if (ahead) renderer.useAhead(std::move(*ahead));
  renderer.draw(root, kW, kH);
  SDL_RenderPresent(sdl.get());
  return out;
}

TEST(RastersAhead, AreMadeForWhatIsShownAndDrawTheSameFirstFrame) {
  auto ring = VectorArt::load(kData / "ring.svg");
  auto square = VectorArt::load(kData / "square.svg");
  // Kept to a corner: on the software renderer, pictures over a good part of
  // the screen would be drawn as one layer instead.
  auto root = std::make_shared<Clip>();
  root->addChild(placed(ring, 0, 0, 1.5));
  root->addChild(placed(ring, 0, 0, 1.5));  // the same raster: made once
  root->addChild(placed(square, 300, 300, 0.8));
  root->addChild(placed(ring, 250, 10, 0.5));  // another size of it
  auto hidden = placed(square, 100, 100, 2);
  hidden->setVisible(false);
  root->addChild(hidden);
  auto clear = placed(square, 100, 100, 3);
  clear->setAlpha(0);
  root->addChild(clear);

  auto ahead = stage::RastersAhead::make(*root, kW, kH);
  EXPECT_EQ(ahead.count(), 3u);

  Surface usual = drawOnce(*root, nullptr);
  Surface withAhead = drawOnce(*root, &ahead);
  ASSERT_EQ(usual->pitch, withAhead->pitch);
  EXPECT_EQ(std::memcmp(usual->pixels, withAhead->pixels, static_cast<std::size_t>(usual->pitch) * kH), 0)
      << "the first frame differs from one drawn without rasters ahead";
}

TEST(RastersAhead, NoneForWhatIsOffTheScreenAndNoneUsedAtAnotherOutputSize) {
  auto ring = VectorArt::load(kData / "ring.svg");
  auto off = std::make_shared<Clip>();
  off->addChild(placed(ring, 5000, 300, 1));
  EXPECT_EQ(stage::RastersAhead::make(*off, kW, kH).count(), 0u);

  auto root = std::make_shared<Clip>();
  root->addChild(placed(ring, 80, 60, 1.5));
  auto ahead = stage::RastersAhead::make(*root, kW / 2, kH / 2);
  ASSERT_EQ(ahead.count(), 1u);
  Surface usual = drawOnce(*root, nullptr);
  Surface withAhead = drawOnce(*root, &ahead);
  EXPECT_EQ(std::memcmp(usual->pixels, withAhead->pixels, static_cast<std::size_t>(usual->pitch) * kH), 0);
}

// What the ring answers where, for the mask however it was made.
struct HitCase {
  stage::Point p;
  bool opaque;
};
constexpr HitCase kRing[] = {
    {{100, 100}, false},  // the hole
    {{100, 30}, true},    // the ring
    {{170, 100}, true},
    {{100, 55}, false},   // just inside the hole
    {{20, 20}, false},    // 5 % paint
};

TEST(VectorArtMaskFrom, ARasterOfTheWholePictureGivesTheMaskItWouldHave) {
  auto ring = VectorArt::load(kData / "ring.svg");
  const stage::Rect vb = ring->viewBox();
  for (int side : {200, 333, 900}) {
    auto fresh = VectorArt::load(kData / "ring.svg");
    auto raster = fresh->render(vb, side, side);
    ASSERT_TRUE(raster);
    fresh->maskFrom(*raster);
    for (const HitCase& c : kRing)
      EXPECT_EQ(fresh->opaqueAt(c.p), c.opaque) << "from " << side << " px at " << c.p.x << "," << c.p.y;
  }
}

TEST(VectorArtMaskFrom, IsTakenOnlyWhenFineEnoughAndWhenThereIsNoMaskYet) {
  struct Case {
    const char* name;
    int side;               // of an all-opaque stand-in raster
    bool maskedBefore;      // the picture was hit-tested first
    bool holeCatches;       // whether the ring's hole then catches the pointer
  };
  const Case cases[] = {
      {"a raster as fine as the mask is taken", 200, false, true},
      {"a coarser raster is not", 40, false, false},
      {"a mask already made stays", 400, true, false},
  };
  for (const Case& c : cases) {
    auto ring = VectorArt::load(kData / "ring.svg");
    if (c.maskedBefore) ring->opaqueAt({100, 100});
    Surface solid = blank(c.side, c.side);
    SDL_FillRect(solid.get(), nullptr, 0xFF000000u);
    ring->maskFrom(*solid);
    EXPECT_EQ(ring->opaqueAt({100, 100}), c.holeCatches) << c.name;
    EXPECT_TRUE(ring->opaqueAt({100, 30})) << c.name;
  }
}

}  // namespace
