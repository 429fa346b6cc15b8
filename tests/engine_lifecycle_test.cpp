/*
 * Follows a level from its first entry to its end, and past the end when the level object is
 * discarded. The tests move the clock with wait() and then compare the level's fields and clips
 * with the calls the host recorded. The order and number of those calls matter as much as their
 * names, since start, scoring and unlocking must each happen once.
 */
#include <gtest/gtest.h>

#include "engine_fixture.hpp"

using engine_testing::LevelGame;
using engine_testing::SmallGame;

TEST(EngineLevelStart, TheFirstEntrySetsTheLevelUpOnce) {
  SmallGame g;
  EXPECT_EQ(g.field("gamestart"), "true");
  EXPECT_EQ(g.field("room"), "bg1");
  EXPECT_EQ(g.host->calls.front(), "startLevelTimer2");
  EXPECT_EQ(g.get("@level/stop_mc.visible"), "false");
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "false");
  EXPECT_EQ(g.get("ophide.visible"), "false");
  EXPECT_EQ(g.field("sx"), "1");
  EXPECT_EQ(g.field("dummy"), "none");
  for (int i = 1; i <= 30; ++i) {
    EXPECT_EQ(g.field("free" + std::to_string(i)), "0");
    EXPECT_EQ(g.field("objectId" + std::to_string(i)), "0");
  }
  EXPECT_EQ(g.field("xpos2"), "473");
  EXPECT_EQ(g.field("ypos7"), "760");
  EXPECT_EQ(g.get("@level/storagedevice/stobj3.hand"), "true");
  // Flags start at their initial values: booleans false, counters 1, kk7 at 0.
  EXPECT_EQ(g.field("th42"), "false");
  EXPECT_EQ(g.field("use53"), "false");
  EXPECT_EQ(g.field("open40"), "false");
  EXPECT_EQ(g.field("kk1"), "1");
  EXPECT_EQ(g.field("kk7"), "0");
  EXPECT_EQ(g.field("use46"), "unknown");  // not a member of the template

  g.take({1, 2});
  ASSERT_TRUE(g.tap("@level/hit3"));
  g.wait(1100);
  ASSERT_TRUE(g.tap("@level/vback_btn"));
  g.wait(10);
  // The waits add up to 1100 + 10 + 5000 = 6110 ms, so a clock that is never restarted has counted
  // 6 full seconds.
  g.wait(5000);
  EXPECT_EQ(g.host->timerStarts, 1);
  EXPECT_EQ(g.host->seconds, 6);  // one clock, counting on across the rooms
  EXPECT_EQ(g.slotOf(2), 2);
}

TEST(EngineLevelStart, ANewLevelObjectStartsFromNothing) {
  SmallGame first;
  first.take({1, 2, 3});
  first.level->flags().set("pan4");
  // Built while the first game is still alive, so state shared between levels would show up here.
  SmallGame again;
  EXPECT_EQ(again.slotOf(1), 0);
  EXPECT_FALSE(again.flag("pan4"));
  EXPECT_EQ(again.host->timerStarts, 1);
}

TEST(EngineCompletion, TheExitRunsTheBannerScoreAndScreenOnTime) {
  SmallGame g;
  g.level->reachExit();
  EXPECT_EQ(g.get("options.visible"), "false");
  g.wait(399);
  EXPECT_EQ(g.host->calls.size(), 1u);  // only the timer start so far
  g.wait(1);
  ASSERT_EQ(g.host->calls.size(), 4u);
  EXPECT_EQ(g.host->calls[1], "stopLevelTimer2");
  EXPECT_EQ(g.host->calls[2], "scoreFunc2");
  EXPECT_EQ(g.host->calls[3], "incFunc");
  EXPECT_FALSE(g.host->levelTimerRunning(2));
  g.wait(1000);  // 1.4 s after the end frame: the banner is in place
  EXPECT_EQ(g.get("@level/levelCompleted.x"), "550");
  EXPECT_EQ(g.get("@level/levelCompleted.y"), "331");
  // 400 + 1000 + 799 = 2199 ms after the end frame, and the banner has not moved. The next wait
  // completes 3200 ms.
  g.wait(799);
  EXPECT_EQ(g.get("@level/levelCompleted.y"), "331");
  g.wait(1001);  // 3.2 s: out again, and the shell changes screen
  EXPECT_EQ(g.get("@level/levelCompleted.y"), "-331");
  EXPECT_EQ(g.host->calls.back(), "showScreen levelpage");
}

TEST(EngineCompletion, TheLastLevelEndsOnTheEscapeScreenWithoutUnlocking) {
  LevelGame g(SmallGame::library(), engine_testing::registerSmallLevel, "small_last_level");
  g.level->reachExit();
  g.wait(3200);
  // The whole list is compared, so an incFunc call anywhere in it would fail.
  EXPECT_EQ(g.host->calls, (std::vector<std::string>{"startLevelTimer5", "stopLevelTimer5", "scoreFunc5",
                                                     "showScreen escapepage"}));
}

TEST(EngineCompletion, TimersOfADiscardedLevelDoNothingVisible) {
  SmallGame g;
  g.level->reachExit();
  // The parent is fetched and kept before the level leaves it, because it could not be reached
  // through the level afterwards.
  auto cont = g.level->parent()->shared_from_this();
  g.level->removeFromParent();
  g.host->level.reset();
  // The host and the fixture each hold a pointer, and both must go before the level can be
  // destroyed. The wait then runs past the 3.2 s ending, and the timer start stays the only call.
  g.level.reset();
  g.wait(4000);
  EXPECT_EQ(g.host->calls.size(), 1u);
  EXPECT_TRUE(cont->children().empty());
}
