/*
 * Moves through the level by taps and checks which view is reached, which controls it shows and
 * what the two stacks hold. Entering a room view pushes the other room on nextArray, and the
 * arrows pop it; close-ups push their way back on backArray, and the back button pops that. The
 * expected stack texts therefore depend on the exact order of the taps before them. Each test
 * makes its own game, which already stands in bg1 with the clock running, so no stack is carried
 * from one test to the next.
 */
#include <algorithm>
// Moving between the level's views: the room arrows, the hotspots, the back
// button and the two stacks behind them.
#include <gtest/gtest.h>

#include "level1_fixture.hpp"

namespace {

using level1_testing::Level1Game;

TEST(Level1Start, OpensOnTheFirstRoomViewAndStartsTheClockOnce) {
  Level1Game game;
  EXPECT_EQ(game.view(), "bg1");
  EXPECT_EQ(game.field("gameStart"), "true");
  EXPECT_EQ(game.shell->timerStarts, 1);
  EXPECT_FALSE(game.get("@level/pause_mc.visible") == "true");
  // Coming back to the first room view does not start a second clock.
  ASSERT_EQ(game.run({"tap @level/nextBtn", "tap @level/prevBtn", "tap @level/bg1_hit1", "tap @level/bck_btn"}), "");
  EXPECT_EQ(game.view(), "bg1");
  EXPECT_EQ(game.shell->timerStarts, 1);
  game.wait(3000);
  // The clock is read after three full seconds; the short advance made by the fixture is not
  // enough to add another.
  EXPECT_EQ(game.shell->seconds, 3);
  const auto& calls = game.shell->calls;
  // The request for the banner's text is looked for anywhere among the calls; its place in the
  // order does not matter.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "locText18 IDS_TR_LEVEL_COMPLETED="), calls.end());
}

struct HotspotCase {
  const char* room;
  int hotspot;
  const char* closeUp;
};

// The class only carries the parameter. The game is made in the test body, so each hotspot starts
// from an untouched level.
class Level1Hotspots : public ::testing::TestWithParam<HotspotCase> {};

TEST_P(Level1Hotspots, LeadToTheirCloseUpAndBack) {
  const auto& c = GetParam();
  Level1Game game;
  // The game opens in bg1, so a hotspot of bg2 needs the arrow first.
  if (std::string(c.room) == "bg2") {
    ASSERT_TRUE(game.tap("@level/nextBtn"));
  }
  ASSERT_TRUE(game.tap("@level/" + std::string(c.room) + "_hit" + std::to_string(c.hotspot)));
  EXPECT_EQ(game.view(), c.closeUp);
  // A close-up swaps the controls: the back button shows and both arrows go. In the room the back
  // button must be hidden again.
  EXPECT_EQ(game.get("@level/bck_btn.visible"), "true");
  EXPECT_EQ(game.get("@level/nextBtn.visible"), "false");
  EXPECT_EQ(game.get("@level/prevBtn.visible"), "false");
  ASSERT_TRUE(game.tap("@level/bck_btn"));
  EXPECT_EQ(game.view(), c.room);
  EXPECT_EQ(game.get("@level/bck_btn.visible"), "false");
}

INSTANTIATE_TEST_SUITE_P(EveryRoomHotspot, Level1Hotspots,
                         ::testing::Values(HotspotCase{"bg1", 1, "zs1"}, HotspotCase{"bg1", 2, "zs2"},
                                           HotspotCase{"bg1", 3, "zs6"}, HotspotCase{"bg1", 4, "zs11"},
                                           HotspotCase{"bg1", 5, "zs18"}, HotspotCase{"bg1", 6, "zs10"},
                                           HotspotCase{"bg1", 7, "zs7"}, HotspotCase{"bg2", 1, "zs16"},
                                           HotspotCase{"bg2", 2, "zs4"}, HotspotCase{"bg2", 3, "zs8"},
                                           HotspotCase{"bg2", 4, "zs13"}, HotspotCase{"bg2", 5, "zs12"}),
                         [](const auto& info) {
                           // The names must be unique and made of letters, digits and underscores;
                           // room and number together, as in bg1_hit5, give that.
                           return std::string(info.param.room) + "_hit" + std::to_string(info.param.hotspot);
                         });

TEST(Level1Arrows, AlternateTheRoomViewsWhateverCloseUpsCameBetween) {
  Level1Game game;
  EXPECT_EQ(game.get("@level/prevBtn.visible"), "false");
  ASSERT_TRUE(game.tap("@level/nextBtn"));
  EXPECT_EQ(game.view(), "bg2");
  EXPECT_EQ(game.get("@level/nextBtn.visible"), "false");
  ASSERT_EQ(game.run({"tap @level/bg2_hit1", "tap @level/bck_btn", "tap @level/bg2_hit4", "tap @level/bck_btn"}), "");
  ASSERT_TRUE(game.tap("@level/prevBtn"));
  EXPECT_EQ(game.view(), "bg1");
  ASSERT_EQ(game.run({"tap @level/bg1_hit6", "tap @level/bck_btn", "tap @level/nextBtn"}), "");
  EXPECT_EQ(game.view(), "bg2");
  ASSERT_TRUE(game.tap("@level/prevBtn"));
  EXPECT_EQ(game.view(), "bg1");
  // Each room entry pushed the other room and each arrow popped one: the
  // stack is never cleared, its top is always the other room.
  EXPECT_EQ(game.field("nextArray"), "bg1 bg1 bg2 bg2");
}

TEST(Level1Back, FromTheStarFishPuzzleReturnsToTheRoomNotTheCupboard) {
  Level1Game game;
  ASSERT_EQ(game.run({"tap @level/nextBtn", "tap @level/bg2_hit3", "tap @level/starFishHit"}), "");
  EXPECT_EQ(game.view(), "zs9");
  // Only bg2 is on the stack: going from the cupboard to the puzzle pushed nothing, so a single
  // tap on the back button passes the cupboard by.
  EXPECT_EQ(game.field("backArray"), "bg2");
  // The puzzle keeps the cupboard's controls.
  EXPECT_EQ(game.get("@level/bck_btn.visible"), "true");
  ASSERT_TRUE(game.tap("@level/bck_btn"));
  EXPECT_EQ(game.view(), "bg2");
  EXPECT_EQ(game.field("backArray"), "");
}

TEST(Level1Back, FromTheDeviceReturnsToTheDoorThenToTheRoom) {
  Level1Game game;
  ASSERT_EQ(game.run({"tap @level/bg1_hit5", "tap @level/doorHit"}), "");
  EXPECT_EQ(game.view(), "zs17");
  ASSERT_TRUE(game.tap("@level/bck_btn"));
  EXPECT_EQ(game.view(), "zs18");
  // Entering the door view again pushed its own way back once more.
  EXPECT_EQ(game.field("backArray"), "bg1 bg1");
  ASSERT_TRUE(game.tap("@level/bck_btn"));
  EXPECT_EQ(game.view(), "bg1");
  // The return popped one of the two entries; the other stays behind even though the player is in
  // the room.
  EXPECT_EQ(game.field("backArray"), "bg1");
}

TEST(Level1Back, WithAnEmptyStackDoesNothing) {
  Level1Game game;
  ASSERT_EQ(game.field("backArray"), "");
  // Called directly, because the back button is hidden in a room view and a tap could not reach
  // it.
  game.views().backFunc();
  EXPECT_EQ(game.view(), "bg1");
  // A single bg2 shows that the room was not entered again, since each entry pushes one more.
  EXPECT_EQ(game.field("nextArray"), "bg2");
}

}  // namespace
