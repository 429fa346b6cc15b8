// Which raster a picture is drawn from: planned whole while it fits a view
// raster, else only the part in view with a margin; and, while that raster
// is being made, which of those kept stands in for it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "stage/render/picture_rasters.hpp"
#include "stage/render/raster_plan.hpp"

namespace {

using stage::Affine;
using stage::Rect;
using stage::render::Output;
using stage::render::PictureRasters;
using stage::render::RasterKey;
using stage::render::RasterPlan;
using stage::render::planRaster;
using stage::render::viewSide;

const int kPicture = 0;  // only its address keys the rasters
constexpr int kOutW = 400, kOutH = 300;
const SDL_Rect kTarget{0, 0, kOutW, kOutH};
const Output kOutput{kOutW, kOutH};
const Rect kViewBox{0, 0, 200, 100};

std::optional<RasterPlan> planAt(double scale, double tx = 0, double ty = 0, const Output& out = kOutput) {
  return planRaster(&kPicture, 0, kViewBox, Affine{scale, 0, 0, scale, tx, ty}, kTarget, out);
}

TEST(RasterPlan, APictureThatFitsAViewRasterIsMadeWholeAtTheScaleShown) {
  const auto p = planAt(1.5, 10, 20);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->want.whole());
  EXPECT_EQ(p->want.fullW, 300);
  EXPECT_EQ(p->want.fullH, 150);
  EXPECT_EQ(p->want, p->needed);
}

TEST(RasterPlan, AZoomedPictureIsMadeOnlyWhereItIsSeenWithAMarginOfOneSizeForAllViews) {
  // 10x: 2000 x 1000 pixels, of which the output sees 400 x 300 from (500, 200).
  const auto p = planAt(10, -500, -200);
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->want.whole());
  EXPECT_EQ(p->needed.x0, 500);
  EXPECT_EQ(p->needed.y0, 200);
  EXPECT_EQ(p->needed.x1, 900);
  EXPECT_EQ(p->needed.y1, 500);
  EXPECT_TRUE(stage::render::covers(p->want, p->needed));
  EXPECT_GT(p->needed.x0 - p->want.x0, 0) << "a margin for small drifts";
  EXPECT_GT(p->want.y1 - p->needed.y1, 0);
  // Any view raster fits one slab.
  EXPECT_LE(p->want.width(), viewSide(kOutW));
  EXPECT_LE(p->want.height(), viewSide(kOutH));
  EXPECT_NEAR(p->seen.x, 50, 1e-9);
  EXPECT_NEAR(p->seen.w, 40, 1e-9);

  // Seen at its far corner the view raster stays inside the picture's grid,
  // the same size as the others so that their textures can be reused.
  const auto edge = planAt(10, -1600, -700);
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->want.x1, 2000);
  EXPECT_EQ(edge->want.y1, 1000);
  EXPECT_EQ(edge->want.width(), p->want.width());
  EXPECT_EQ(edge->want.height(), p->want.height());
}

TEST(RasterPlan, NothingIsPlannedForWhatCannotOrNeedNotBeDrawn) {
  struct Case {
    const char* name;
    std::optional<RasterPlan> plan;
  };
  const Output smallTextures{kOutW, kOutH, 256, 256};
  const Case cases[] = {
      {"off the target", planAt(1, kOutW + 5, 0)},
      {"scaled below a pixel", planAt(0.001)},
      {"past the largest side", planAt(1e6)},
      {"a view raster bigger than a texture may be", planAt(10, -500, -200, smallTextures)},
  };
  for (const auto& c : cases) EXPECT_FALSE(c.plan) << c.name;
}

RasterKey wholeAt(int w, int h) { return RasterKey{&kPicture, w, h, 0, 0, w, h}; }

stage::render::RasterEntry entry(const RasterKey& key) {
  return {key, stage::render::regionOf(kViewBox, key), {}};
}

TEST(PictureRasters, TheStandInIsTheNearestScaleThatShowsAllThatIsSeenSharperOnATie) {
  PictureRasters rec;
  // 10x seen over (50, 20)-(90, 50) of the viewBox: a part of a 10x grid
  // that is elsewhere does not show it, whatever its scale.
  RasterKey elsewhere{&kPicture, 2000, 1000, 1500, 700, 2000, 1000};
  rec.rasters.push_back(entry(elsewhere));
  rec.rasters.push_back(entry(wholeAt(100, 50)));   // half: blurrier
  rec.rasters.push_back(entry(wholeAt(400, 200)));  // double: sharper, as far off
  rec.rasters.push_back(entry(wholeAt(25, 12)));
  const Rect seen{50, 20, 40, 30};
  const auto* best = rec.bestStandIn(seen, 200);
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->key, wholeAt(400, 200));

  rec.rasters.push_back(entry(wholeAt(210, 105)));
  EXPECT_EQ(rec.bestStandIn(seen, 200)->key, wholeAt(210, 105));
  EXPECT_EQ(rec.bestStandIn(seen, 2000)->key, wholeAt(400, 200))
      << "the part elsewhere, though at the very scale, does not show what is seen";

  PictureRasters empty;
  EXPECT_EQ(empty.bestStandIn(seen, 200), nullptr);
}

TEST(PictureRasters, AnExactRasterCoversWhatIsNeededAndFailuresAreRememberedBoundedly) {
  PictureRasters rec;
  RasterKey view{&kPicture, 2000, 1000, 400, 100, 1000, 600};
  rec.rasters.push_back(entry(view));
  RasterKey inside{&kPicture, 2000, 1000, 500, 200, 900, 500};
  RasterKey past{&kPicture, 2000, 1000, 500, 200, 1001, 500};
  RasterKey otherScale{&kPicture, 2002, 1001, 500, 200, 900, 500};
  EXPECT_NE(rec.exact(inside), nullptr);
  EXPECT_EQ(rec.exact(past), nullptr);
  EXPECT_EQ(rec.exact(otherScale), nullptr);

  for (int w = 1; w <= 40; ++w) rec.rememberFailed(wholeAt(w, w));
  EXPECT_TRUE(rec.hasFailed(wholeAt(40, 40)));
  EXPECT_FALSE(rec.hasFailed(wholeAt(1, 1))) << "old failures are tried again some day";
  EXPECT_LT(rec.failed.size(), 40u);
}

}  // namespace
