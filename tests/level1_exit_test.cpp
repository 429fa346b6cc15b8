// The way out: the door device, the exit door and the completion with its
// timings; and the two ways to stop, the home panel and the pause.
#include <gtest/gtest.h>

#include <algorithm>

#include "level1_fixture.hpp"

namespace {

using level1_testing::Level1Game;

struct ExitGame : Level1Game {
  // Leaves the game one tap from turning the device: in the device's view with item 20 selected.
  // The check is an EXPECT because gtest's fatal assertions cannot be used in a constructor.
  ExitGame() {
    hold(20);
    EXPECT_EQ(run({"tap @level/bg1_hit5", "tap @level/doorHit", "tap @level/inventory/obj20"}), "");
  }
  // Compares whole strings, so a call recorded together with its arguments is not counted under
  // its bare name.
  long count(const std::string& call) { return std::count(shell->calls.begin(), shell->calls.end(), call); }
};

// Counted from the tap on the device: its frame 2 at once, frame 3 at 300 ms, the door's view at
// 800, the open door at 1200 and the completion at 1600.
TEST(Level1Exit, TheGearTurnsTheDeviceAndTheDoorOpensOnItsOwn) {
  ExitGame game;
  ASSERT_TRUE(game.tap("@level/device/device1"));
  EXPECT_EQ(game.field("d32"), "true");
  EXPECT_EQ(game.frameOf("device/device1"), 2);
  EXPECT_EQ(game.get("@level/bck_btn.visible"), "false");
  EXPECT_EQ(game.get("@level/inventory/obj20.visible"), "false");
  game.wait(300);
  EXPECT_EQ(game.frameOf("device/device1"), 3);
  // 300 + 499 = 799 ms after the tap, the last moment at which the device's view must still show.
  game.wait(499);
  EXPECT_EQ(game.view(), "zs17");
  game.wait(1);
  EXPECT_EQ(game.view(), "zs18");
  EXPECT_EQ(game.field("d33"), "true");
  EXPECT_EQ(game.frameOf("finalDoor"), 1);
  game.wait(400);
  EXPECT_EQ(game.frameOf("finalDoor"), 2);
  EXPECT_EQ(game.get("@level/bck_btn.visible"), "false");
  EXPECT_EQ(game.get("options.visible"), "false");
  EXPECT_TRUE(game.shell->levelTimerRunning(1));
  // The door is open at 1200 ms, yet nothing is scored and the clock still runs; both change only
  // with the completion 400 ms later.
  EXPECT_EQ(game.count("scoreFunc1"), 0);
  game.wait(400);
  // The clock stops as the banner starts in; score and unlock follow, in that order.
  EXPECT_FALSE(game.shell->levelTimerRunning(1));
  auto score = std::find(game.shell->calls.begin(), game.shell->calls.end(), "scoreFunc1");
  // These two checks must be fatal: without them score + 1 could step past the end, and the line
  // after would read an element that is not there.
  ASSERT_NE(score, game.shell->calls.end());
  ASSERT_NE(score + 1, game.shell->calls.end());
  EXPECT_EQ(*(score + 1), "incFunc");
}

TEST(Level1Exit, TheBannerComesInStaysAndLeavesBeforeTheLevelPage) {
  ExitGame game;
  ASSERT_TRUE(game.tap("@level/device/device1"));
  game.wait(1600);  // the completion starts now
  EXPECT_EQ(game.get("@level/levelCompleted.y"), "-331");
  game.wait(500);
  // Only the bounds are checked here, so the test does not depend on the curve of the movement.
  double halfway = std::stod(game.get("@level/levelCompleted.y"));
  EXPECT_GT(halfway, -331);
  EXPECT_LT(halfway, 331);
  game.wait(500);
  EXPECT_EQ(game.get("@level/levelCompleted.x"), "550");
  EXPECT_EQ(game.get("@level/levelCompleted.y"), "331");
  // 1000 + 799 = 1799 ms after the start, one short of the moment the banner leaves its resting
  // place.
  game.wait(799);
  EXPECT_EQ(game.get("@level/levelCompleted.y"), "331");
  game.wait(1);  // 1.8 s after it started in, it starts out
  game.wait(999);
  // At 1800 + 999 = 2799 ms the banner is nearly back at -331 and the old screen still stands; the
  // change of screen comes with the next millisecond.
  EXPECT_LT(std::stod(game.get("@level/levelCompleted.y")), -300);
  EXPECT_EQ(game.shell->screen, "addlevel");
  game.wait(1);
  EXPECT_EQ(game.shell->screen, "levelpage");
}

TEST(Level1Exit, TheDoorWaitsForThePlayerToComeBackAndCompletesOnce) {
  Level1Game game;
  // With d33 set by hand the door opens on its own as soon as its view is entered, without the
  // gear.
  game.set("d33");
  ASSERT_TRUE(game.tap("@level/bg1_hit5"));
  game.wait(200);
  ASSERT_TRUE(game.tap("@level/doorHit"));  // left before the door could open
  game.wait(400);
  ASSERT_TRUE(game.tap("@level/bck_btn"));
  // 600 ms have passed since the first visit began, more than the 400 the door needs, but the door
  // is still shut: the wait starts afresh with this visit.
  EXPECT_EQ(game.frameOf("finalDoor"), 1);
  game.wait(400);
  EXPECT_EQ(game.frameOf("finalDoor"), 2);
  // Through the device and back while the banner runs: the door opens again,
  // the level is not completed twice.
  ASSERT_TRUE(game.tap("@level/doorHit"));
  ASSERT_TRUE(game.tap("@level/bck_btn"));
  // Long enough for the second opening and for a second completion after it, so the counts of 1
  // below mean that none was started.
  game.wait(5000);
  EXPECT_EQ(std::count(game.shell->calls.begin(), game.shell->calls.end(), "scoreFunc1"), 1);
  EXPECT_EQ(std::count(game.shell->calls.begin(), game.shell->calls.end(), "incFunc"), 1);
}

TEST(Level1Home, NoPutsThePanelAwayAndTheClockRunsOn) {
  Level1Game game;
  ASSERT_TRUE(game.tap("@level/homeMc"));
  EXPECT_EQ(game.get("@level/stopPanel.visible"), "true");
  // The panel has arrived after 700 ms. Its place is compared as text, so 350.6 and 272.75 must
  // match digit for digit.
  game.wait(700);
  EXPECT_EQ(game.get("@level/homePanelMc.x"), "350.6");
  EXPECT_EQ(game.get("@level/homePanelMc.y"), "272.75");
  // The shield takes taps meant for the room.
  EXPECT_FALSE(game.tap("@level/bg1_hit1"));
  ASSERT_TRUE(game.tap("@level/homePanelMc/no_btn"));
  // The shield goes at the tap, while the panel still has its way out to make; the 700 ms that
  // follow bring it to y 1600.
  EXPECT_EQ(game.get("@level/stopPanel.visible"), "false");
  game.wait(700);
  EXPECT_EQ(game.get("@level/homePanelMc.y"), "1600");
  EXPECT_TRUE(game.shell->levelTimerRunning(1));
  EXPECT_EQ(game.view(), "bg1");
}

TEST(Level1Home, YesLeavesForTheMenuWithTheClockStopped) {
  Level1Game game;
  // One plain flag and one count are set first, so the checks below show both kinds going back to
  // their start values on leaving.
  game.set("d9");
  game.level->flags().setValue("skullCount", 1);
  game.rt->sound().play("music.ogg", stage::Sound::kForever);
  ASSERT_TRUE(game.tap("@level/homeMc"));
  game.wait(700);
  ASSERT_TRUE(game.tap("@level/homePanelMc/yes_btn"));
  EXPECT_FALSE(game.shell->levelTimerRunning(1));
  EXPECT_EQ(game.rt->sound().playing("music.ogg"), 0);
  EXPECT_GE(game.shell->soundStops, 1);
  EXPECT_EQ(game.shell->screen, "playPage");
  EXPECT_EQ(game.field("d9"), "false");
  EXPECT_EQ(game.field("skullCount"), "0");
  EXPECT_EQ(game.field("gameStart"), "false");
  // The reading at the moment of leaving is the reference; three more seconds must add nothing to
  // it.
  int seconds = game.shell->seconds;
  game.wait(3000);
  EXPECT_EQ(game.shell->seconds, seconds);
}

TEST(Level1Pause, StopsTheMusicAndResumesWithoutIt) {
  Level1Game game;
  game.rt->sound().play("music.ogg", stage::Sound::kForever);
  ASSERT_TRUE(game.tap("@level/pauseMc"));
  EXPECT_EQ(game.rt->sound().playing("music.ogg"), 0);
  EXPECT_EQ(game.frameOf("sound_btn/mute"), 2);
  EXPECT_EQ(game.get("@level/pause_mc.visible"), "true");
  EXPECT_EQ(game.get("@level/stopPanel.visible"), "true");
  // The same arrow is tapped again at the end of the test, where it answers; that shows the shield
  // was what held it here.
  EXPECT_FALSE(game.tap("@level/nextBtn"));
  game.wait(2000);
  EXPECT_EQ(game.shell->seconds, 2);  // the clock keeps counting while paused
  ASSERT_TRUE(game.tap("@level/pause_mc"));
  EXPECT_EQ(game.get("@level/pause_mc.visible"), "false");
  EXPECT_EQ(game.get("@level/stopPanel.visible"), "false");
  // Resuming takes away the panel and the shield but does not start the music again, and the mute
  // button stays on frame 2.
  EXPECT_EQ(game.rt->sound().playing("music.ogg"), 0);
  EXPECT_EQ(game.frameOf("sound_btn/mute"), 2);
  EXPECT_TRUE(game.tap("@level/nextBtn"));
}

TEST(Level1Drop, ADelayedStepFindsNoLevelAfterTheShellHasDroppedIt) {
  Level1Game game;
  // The two flags stand in for the earlier steps, so that item 3 can be used on clueBox3 straight
  // away.
  game.set("d1");
  game.set("d2");
  game.hold(3);
  ASSERT_EQ(game.run({"tap @level/nextBtn", "tap @level/bg2_hit1", "tap @level/inventory/obj3", "tap @level/clueBox3"}),
            "");
  // A weak pointer does not keep the level alive. The parent clip, the shell and the fixture each
  // let go below; if anything else still owned the level, gone would not expire.
  std::weak_ptr<stage::Clip> gone = game.level;
  game.level->removeFromParent();
  game.shell->level.reset();
  game.level.reset();
  EXPECT_TRUE(gone.expired());
  game.wait(1000);  // the shell box's check was pending: it must not run on freed memory
  // No interstitial was asked for, which is the visible sign that the pending step did nothing.
  EXPECT_EQ(game.shell->interstitials, 0);
}

}  // namespace
