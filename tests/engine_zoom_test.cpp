/*
 * Checks the zoom arithmetic on its own, then plays whole zooms on a small game by tapping clips,
 * advancing its clock and reading back fields and clip properties. A zoom runs 1000 ms and the way
 * out 500 ms, so waits of 999 and then 1 pin the moment at which the end of a zoom takes effect.
 * Within a test the steps build on each other: a tap leaves an end pending, and only later waits
 * or a zoom-out settle it. Each test makes its own game, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "engine/zoom.hpp"
#include "engine_fixture.hpp"

using engine::pcenterOn2;
using engine_testing::SmallGame;

TEST(EngineZoomTarget, PutsThePointAtTheCentreOfTheView) {
  struct Case {
    stage::Point point;
    double factor;
    engine::ZoomTarget expected;
  };
  // Position is the view's centre less the point times the factor, and size is 1147 x 659 times
  // the factor. For point (100, 50) at 2, x = 573.5 - 200 = 373.5, y = 329.5 - 100 = 229.5, and
  // the size is 2294 x 1318. A factor below 1 shrinks the picture the same way.
  const Case cases[] = {
      {{573.5, 329.5}, 1, {0, 0, 1147, 659}},
      {{100, 50}, 2, {373.5, 229.5, 2294, 1318}},
      {{1000, 600}, 12, {573.5 - 12000, 329.5 - 7200, 13764, 7908}},
      {{0, 0}, 0.5, {573.5, 329.5, 573.5, 329.5}},
  };
  for (const auto& c : cases) {
    auto t = pcenterOn2(c.point, c.factor, {1147, 659}, {1147, 659});
    EXPECT_DOUBLE_EQ(t.x, c.expected.x);
    EXPECT_DOUBLE_EQ(t.y, c.expected.y);
    EXPECT_DOUBLE_EQ(t.width, c.expected.width);
    EXPECT_DOUBLE_EQ(t.height, c.expected.height);
  }
}

// The factor is absolute: with the clip already at scale 3, a factor of 4 gives a width of 1147 x
// 4, not x 12, and the clip's -300, -120 does not enter the result. The call only computes a
// target; moving the clip is left to the caller.
TEST(EngineZoomTarget, OfAClipIgnoresWhereTheClipIsAndLeavesItThere) {
  SmallGame g;
  auto pic = g.level->room();
  pic->setPosition(-300, -120);
  pic->setScale(3);
  auto t = pcenterOn2(*pic, {400, 300}, 4);
  EXPECT_DOUBLE_EQ(t.x, 573.5 - 1600);
  EXPECT_DOUBLE_EQ(t.y, 329.5 - 1200);
  EXPECT_DOUBLE_EQ(t.width, 1147 * 4);
  EXPECT_DOUBLE_EQ(t.height, 659 * 4);
  EXPECT_EQ(pic->x(), -300);
  EXPECT_EQ(pic->scaleX(), 3);
}

TEST(EngineMainRoomZoom, ZoomsOntoTheTappedAreaAndOffersTheBackButtonWhenDone) {
  SmallGame g;
  ASSERT_TRUE(g.tap("@level/hit2"));
  EXPECT_EQ(g.field("pzhbg1"), "2");
  EXPECT_EQ(g.field("pnumm"), "4");
  EXPECT_EQ(g.get("@level/stop_mc.visible"), "true");
  EXPECT_EQ(g.get("@level/pback_btn.visible"), "false");
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(g.get("@level/hit" + std::to_string(k) + ".visible"), "false") << k;
  // One millisecond short of the end the back button must still be hidden, so a player cannot zoom
  // out by it halfway in.
  g.wait(999);
  EXPECT_EQ(g.get("@level/pback_btn.visible"), "false");
  g.wait(1);
  EXPECT_EQ(g.get("@level/stop_mc.visible"), "false");
  EXPECT_EQ(g.get("@level/pback_btn.visible"), "true");
  EXPECT_EQ(g.get("@level/baseImage.scaleX"), "4");
  EXPECT_EQ(g.get("@level/baseImage.x"), "-1026.5");  // 573.5 - 400 x 4
  EXPECT_EQ(g.get("@level/baseImage.y"), "-870.5");   // 329.5 - 300 x 4
  EXPECT_TRUE(g.level->mainZoomed());
  // Zoomed in, taps reach the clips inside the picture.
  EXPECT_TRUE(g.tap("@level/baseImage/holder/zs1"));
  EXPECT_TRUE(g.flag("pan1"));

  ASSERT_TRUE(g.tap("@level/pback_btn"));
  EXPECT_EQ(g.get("@level/pback_btn.visible"), "false");
  g.wait(500);
  EXPECT_EQ(g.get("@level/baseImage.scaleX"), "1");
  EXPECT_EQ(g.get("@level/baseImage.x"), "0");
  EXPECT_EQ(g.get("@level/hit2.visible"), "true");
  EXPECT_FALSE(g.level->mainZoomed());
  EXPECT_EQ(g.get("@level/pback_btn.visible"), "false");  // the unzoomed main room has none
}

TEST(EngineMainRoomZoom, ZoomingOutCancelsThePendingEndOfZoom) {
  SmallGame g;
  ASSERT_TRUE(g.tap("@level/hit3"));  // area 3 leads into the side room when its zoom ends
  // A nonzero pcto marks the end of zoom as pending; pbackfun has to bring it back to 0, or the
  // room would still change later.
  EXPECT_NE(g.field("pcto"), "0");
  g.wait(400);
  // Called directly because the back button stays hidden until the zoom is over.
  g.level->pbackfun();
  EXPECT_EQ(g.field("pcto"), "0");
  // Well past the 600 ms the zoom had left, so an end that was not cancelled would show up here as
  // room bg2.
  g.wait(2000);
  EXPECT_EQ(g.field("room"), "bg1");
  EXPECT_EQ(g.get("@level/pback_btn.visible"), "false");
  EXPECT_EQ(g.get("@level/hit3.visible"), "true");
  EXPECT_EQ(g.get("@level/stop_mc.visible"), "false");
}

TEST(EngineMainRoomZoom, TheGlassOfAreaOneGoesAtTheEndOfItsZoomAndReturnsOnTheWayOut) {
  SmallGame g;
  ASSERT_TRUE(g.tap("@level/hit1"));
  g.wait(900);
  EXPECT_EQ(g.get("@level/baseImage/diss.visible"), "true");
  g.wait(100);
  EXPECT_EQ(g.get("@level/baseImage/diss.visible"), "false");
  ASSERT_TRUE(g.tap("@level/pback_btn"));
  // The glass is back at once, before the 500 ms zoom-out has run.
  EXPECT_EQ(g.get("@level/baseImage/diss.visible"), "true");
  // Other areas leave it alone.
  g.wait(600);
  ASSERT_TRUE(g.tap("@level/hit2"));
  g.wait(1000);
  EXPECT_EQ(g.get("@level/baseImage/diss.visible"), "true");
}

TEST(EngineRooms, AnAreaThatLeadsOnFinishesItsZoomAndTheSideRoomLeadsBackUnzoomed) {
  SmallGame g;
  ASSERT_TRUE(g.tap("@level/hit3"));
  g.wait(999);
  EXPECT_EQ(g.field("room"), "bg1");
  g.wait(1);
  EXPECT_EQ(g.field("room"), "bg2");
  EXPECT_EQ(g.get("@level/stop_mc.visible"), "false");
  // The side room starts unzoomed even though the main room was left at the end of a zoom.
  EXPECT_EQ(g.get("@level/baseImage.scaleX"), "1");
  EXPECT_EQ(g.get("@level/vback_btn.visible"), "true");
  EXPECT_EQ(g.get("@level/hit1.visible"), "true");
  EXPECT_EQ(g.field("smybackk"), "false");

  ASSERT_TRUE(g.tap("@level/hit1"));
  // smybackk decides what vback_btn does: while it is true a tap zooms out and stays in bg2, and
  // while it is false a tap returns to bg1.
  EXPECT_EQ(g.field("smybackk"), "true");
  EXPECT_EQ(g.field("pknumm"), "5");
  EXPECT_EQ(g.get("@level/vback_btn.visible"), "false");
  g.wait(1000);
  EXPECT_EQ(g.get("@level/vback_btn.visible"), "true");
  ASSERT_TRUE(g.tap("@level/vback_btn"));  // zoomed: zooms out, stays in the side room
  g.wait(500);
  EXPECT_EQ(g.field("room"), "bg2");
  EXPECT_EQ(g.field("smybackk"), "false");
  EXPECT_EQ(g.get("@level/vback_btn.visible"), "true");
  ASSERT_TRUE(g.tap("@level/vback_btn"));  // unzoomed: back to the main room
  EXPECT_EQ(g.field("room"), "bg1");
  g.wait(1);
  EXPECT_EQ(g.get("@level/baseImage.scaleX"), "1");
  EXPECT_EQ(g.get("@level/pback_btn.visible"), "false");
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(g.get("@level/hit" + std::to_string(k) + ".visible"), "true") << k;
  // The set-up of the first entry does not run again.
  EXPECT_EQ(g.host->timerStarts, 1);
  EXPECT_EQ(g.field("sx"), "1");
}

TEST(EngineRooms, ASideRoomZoomOutCancelsItsPendingEnd) {
  SmallGame g;
  // Enters the side room without the zoom on area 3, so the only pending end is that of the side
  // room's own zoom.
  g.level->gotoAndStop("bg2");
  g.wait(1);
  ASSERT_TRUE(g.tap("@level/hit1"));
  g.wait(300);
  g.level->pbackfunk();
  g.wait(2000);
  EXPECT_EQ(g.field("pctok"), "0");
  EXPECT_EQ(g.field("smybackk"), "false");
  EXPECT_EQ(g.get("@level/hit1.visible"), "true");
}

// Two moves in a row, 500 ms out and then 1000 ms onto area 2. The holder's frame changes only at
// the end of the second, so it must still be 1 in between.
TEST(EngineScriptedRezoom, ZoomsOutThenOntoItsAreaAndSetsItsClip) {
  SmallGame g;
  ASSERT_TRUE(g.tap("@level/hit1"));
  g.wait(1000);
  g.level->pbackfunction1();
  EXPECT_EQ(g.get("@level/pback_btn.visible"), "false");
  EXPECT_EQ(g.get("@level/stop_mc.visible"), "true");
  g.wait(500);  // the zoom-out ends: the follow-up zoom starts, input comes back at once
  EXPECT_EQ(g.get("@level/stop_mc.visible"), "false");
  EXPECT_EQ(g.field("pzhbg1"), "2");
  EXPECT_EQ(g.frameOf("baseImage/holder"), 1);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(g.get("@level/hit" + std::to_string(k) + ".visible"), "false") << k;
  g.wait(1000);
  EXPECT_EQ(g.frameOf("baseImage/holder"), 2);
  EXPECT_EQ(g.get("@level/pback_btn.visible"), "true");
  EXPECT_EQ(g.get("@level/baseImage.scaleX"), "4");
  EXPECT_EQ(g.get("@level/baseImage.x"), "-1026.5");
  // A later back press is an ordinary zoom-out.
  ASSERT_TRUE(g.tap("@level/pback_btn"));
  g.wait(500);
  EXPECT_EQ(g.get("@level/hit2.visible"), "true");
}
