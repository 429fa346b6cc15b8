// The shell played through its screens on the headless game, with stand-in
// levels whose completion the tests drive as a level's exit would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/house_card.hpp"
#include "shell_fixture.hpp"

namespace {

using namespace shell_testing;

// Each test plays in a data directory of its own. A later GameRun on data_ within the same test
// reads what an earlier one stored, so a second GameRun stands for a restart of the game, while
// the first one meets an empty directory and behaves as a first run.
class ShellScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = std::filesystem::temp_directory_path() /
            ("shell-screens-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a directory left by a run that was cut short is cleared
    // before the game can read old progress from it.
    std::filesystem::remove_all(data_);
  }
  void TearDown() override { std::filesystem::remove_all(data_); }
  std::filesystem::path data_;
};

TEST_F(ShellScreens, LoadingScreenShowsAHundredFramesAndASecond) {
  GameRun s(data_);
  // 100 frames at 30 a second end at 3333 ms; the menu follows a second and
  // one frame later.
  auto preloader = std::dynamic_pointer_cast<shell::PreloaderClass>(s.shell().find("preloader"));
  ASSERT_TRUE(preloader);
  // At 30 frames a second 3300 ms make exactly 99 frames, one short of the end; the next 100 ms
  // pass the 3333 ms mark.
  s.wait(3300);
  EXPECT_EQ(preloader->counter(), 99);
  EXPECT_FALSE(preloader->done());
  s.wait(100);
  EXPECT_TRUE(preloader->done());
  // The clock stands at 4300 ms here, still short of the 4333 ms at which the extra second ends.
  // At 4400 ms that second and one more frame of 33 ms are over, so the menu must be there.
  s.wait(900);
  EXPECT_EQ(s.screen(), "1");
  s.wait(100);
  EXPECT_EQ(s.screen(), "playPage");
  EXPECT_EQ(s.get("@platform.music"), "true");
}

// The carousel's x tells the page: 60 is page 1, -1000 page 2 and -2000 page 3. The arrow
// prevlevel leads on to page 3 and is hidden there, while nextlevel leads back to page 1 and is
// hidden there.
TEST_F(ShellScreens, FirstRunOpensLevelsOneToFourOnPageTwo) {
  GameRun s(data_);
  s.toMenu();
  s.run("tap play_btn");
  EXPECT_EQ(s.screen(), "levelpage");
  EXPECT_EQ(s.number("coml/comlevel.x"), -1000);
  EXPECT_EQ(s.number("coml/comlevel.y"), -24.9);
  EXPECT_TRUE(s.flag("nextlevel.visible"));
  EXPECT_TRUE(s.flag("prevlevel.visible"));
  for (int n = 1; n <= 5; ++n) {
    std::string button = "coml/comlevel/levl" + std::to_string(n);
    EXPECT_EQ(s.get(button + ".frame"), n <= 4 ? "2" : "1") << button;
    EXPECT_EQ(s.flag(button + ".hand"), n <= 4) << button;
  }
  // To page 3; a press while the carousel slides changes nothing.
  s.run("tap prevlevel");
  // 400 ms leave the first slide under way, and 700 ms more let it end. Had the second press
  // counted, the list would have turned back from page 3 and x would not settle on -2000.
  s.wait(400);
  s.run("tap nextlevel");
  s.wait(700);
  EXPECT_EQ(s.number("coml/comlevel.x"), -2000);
  EXPECT_FALSE(s.flag("prevlevel.visible"));
  EXPECT_TRUE(s.flag("nextlevel.visible"));
  // The closed level 5 has no handler.
  s.run("tap coml/comlevel/levl5");
  s.wait(50);
  EXPECT_EQ(s.screen(), "levelpage");
  // Back to page 1, then level 1 starts.
  s.run("tap nextlevel");
  s.wait(1000);
  s.run("tap nextlevel");
  s.wait(1000);
  EXPECT_EQ(s.number("coml/comlevel.x"), 60);
  EXPECT_FALSE(s.flag("nextlevel.visible"));
  s.run("tap coml/comlevel/levl1");
  EXPECT_EQ(s.screen(), "addlevel");
  EXPECT_EQ(s.get("@shell.lev"), "1");
  EXPECT_EQ(s.get("@shell.bgClip"), "none");
  // The screen changes within the tap, but the level clip is made a moment later, which is why
  // bgClip is still none above and set after 10 ms.
  s.wait(10);
  EXPECT_EQ(s.get("@shell.bgClip"), "bgClip");
  EXPECT_EQ(s.get("@shell.hfj1"), "true");
}

TEST_F(ShellScreens, FinishingLevelFourOpensLevelFiveOnPageThree) {
  GameRun s(data_);
  s.enterLevel(4);
  s.wait(10000);
  EXPECT_EQ(s.get("@shell.timeCount4"), "10");
  s.finishLevel(4);
  EXPECT_EQ(s.screen(), "levelpage");
  EXPECT_EQ(s.get("@shell.tId4"), "stopped");
  EXPECT_EQ(s.number("coml/comlevel.x"), -2000);
  EXPECT_FALSE(s.flag("prevlevel.visible"));
  EXPECT_TRUE(s.flag("nextlevel.visible"));
  EXPECT_EQ(s.get("coml/comlevel/levl5.frame"), "2");
  EXPECT_EQ(s.get("@store.selectCnt"), "5");
  EXPECT_EQ(s.get("@store.gameScore4"), std::to_string(shell::scoreFor(10)));
  EXPECT_EQ(s.get("@store.timeCount4"), "10");
  EXPECT_EQ(s.get("@store.gameScore5"), "none");
  s.run("tap coml/comlevel/levl5");
  EXPECT_EQ(s.screen(), "addlevel");
  EXPECT_EQ(s.get("@shell.hfj3"), "true");
}

// Again_btn sets selvar, and with it the level select opens on page 1 at x 60, whatever level was
// played last. Choosing level 3 ends that: the next visit opens at -1000, the page that level lies
// on.
TEST_F(ShellScreens, ReplayOpensOnPageOneUntilAnotherLevelIsChosen) {
  GameRun s(data_);
  s.reachEscape();
  s.run("tap adverts/rating/later_btn");
  s.run("tap nextbtnn");
  ASSERT_EQ(s.screen(), "scorepage");
  const auto& p = s.shell().progress();
  EXPECT_EQ(s.get("totaltime_mc.text"), shell::formatMinutes(p.totalTime()));
  EXPECT_EQ(s.get("totalscore_mc.text"), std::to_string(p.totalScore()));
  EXPECT_EQ(s.get("@shell.overallTime"), "5");
  EXPECT_EQ(s.get("@shell.musicLoops"), "1");

  s.run("tap Again_btn");
  EXPECT_EQ(s.screen(), "playPage");
  EXPECT_EQ(s.get("@shell.selvar"), "true");
  EXPECT_EQ(s.get("@shell.musicLoops"), "1") << "the replay must not leave two music loops";
  s.run("tap play_btn");
  EXPECT_EQ(s.number("coml/comlevel.x"), 60);
  EXPECT_FALSE(s.flag("nextlevel.visible"));
  EXPECT_TRUE(s.flag("prevlevel.visible"));

  // Level 3 chosen: the screen opens on its page from now on.
  s.run("tap prevlevel");
  s.wait(1000);
  s.run("tap coml/comlevel/levl3");
  s.wait(20);
  s.openOptions();
  s.run("tap optionsPanel/levelSelectBtn");
  EXPECT_EQ(s.screen(), "levelpage");
  EXPECT_EQ(s.number("coml/comlevel.x"), -1000);
  EXPECT_TRUE(s.flag("nextlevel.visible"));
  EXPECT_TRUE(s.flag("prevlevel.visible"));
}

// The clock of a level adds up over visits. It reads 3 when the panel opens, holds 3 for the 5600
// ms the panel is watched, reaches 5 two seconds after the panel closes, and goes on to 6 one
// second into the next visit.
TEST_F(ShellScreens, OptionsPanelStopsTheLevelTimerAndItsCloseButtonRestartsIt) {
  GameRun s(data_);
  s.enterLevel(2);
  s.wait(3000);
  EXPECT_EQ(s.get("@shell.timeCount2"), "3");
  s.run("tap options");
  EXPECT_EQ(s.get("@shell.tId2"), "stopped");
  EXPECT_TRUE(s.flag("stopPanel.visible"));
  EXPECT_EQ(s.get("@platform.adverts"), "1");
  s.closeAdvert();
  s.wait(600);
  EXPECT_EQ(s.number("optionsPanel.x"), 560);
  EXPECT_EQ(s.number("optionsPanel.y"), 328);
  s.wait(5000);
  EXPECT_EQ(s.get("@shell.timeCount2"), "3");

  s.run("tap optionsPanel/closeOp");
  EXPECT_EQ(s.get("@shell.tId2"), "running");
  EXPECT_FALSE(s.flag("stopPanel.visible"));
  s.wait(2000);
  EXPECT_EQ(s.get("@shell.timeCount2"), "5");
  EXPECT_EQ(s.number("optionsPanel.y"), -540.15);

  // Leaving through the panel leaves the clock stopped; it counts on later.
  s.openOptions();
  s.run("tap optionsPanel/menuBtn");
  EXPECT_EQ(s.screen(), "playPage");
  EXPECT_EQ(s.get("@shell.tId2"), "stopped");
  s.wait(3000);
  EXPECT_EQ(s.get("@shell.timeCount2"), "5");
  s.enterLevel(2);
  s.wait(1000);
  EXPECT_EQ(s.get("@shell.timeCount2"), "6");
}

TEST_F(ShellScreens, MutedMusicStaysOffAcrossScreens) {
  GameRun s(data_);
  s.toMenu();
  EXPECT_EQ(s.get("@platform.music"), "true");
  s.enterLevel(1);
  s.openOptions();
  EXPECT_EQ(s.get("optionsPanel/sound.frame"), "1");
  s.run("tap optionsPanel/sound");
  EXPECT_EQ(s.get("optionsPanel/sound.frame"), "2");
  EXPECT_EQ(s.get("@shell.pauseSoundVar"), "true");
  EXPECT_EQ(s.get("@platform.music"), "false");
  s.run("tap optionsPanel/menuBtn");
  EXPECT_EQ(s.get("@platform.music"), "false");
  s.enterLevel(1);
  s.openOptions();
  EXPECT_EQ(s.get("optionsPanel/sound.frame"), "2");
  s.wait(10);
  // The caption names what the next tap will do, so a muted game offers sound on, while an unmuted
  // one offers sound off.
  EXPECT_EQ(s.get("optionsPanel/sound/txt.text"), caption(1, "IDS_TR_SOUND_ON="));
  s.run("tap optionsPanel/sound");
  EXPECT_EQ(s.get("@shell.musicLoops"), "1");
  EXPECT_EQ(s.get("@shell.soundVar"), "false");
}

TEST_F(ShellScreens, FocusStopsAndRestartsTheMusicUntilTheEscapeScreen) {
  GameRun s(data_);
  s.toMenu();
  s.rt().setActive(false);
  EXPECT_EQ(s.get("@shell.musicLoops"), "0");
  EXPECT_EQ(s.get("@shell.adTimer"), "true");
  s.rt().setActive(true);
  // A second activation in a row is sent on purpose: the music must start once for the return to
  // focus and not once for each call, so the loop count stays at 1.
  s.rt().setActive(true);
  EXPECT_EQ(s.get("@shell.musicLoops"), "1");
  EXPECT_EQ(s.get("@shell.adTimer"), "false");

  s.reachEscape();
  EXPECT_EQ(s.get("@shell.musicLoops"), "1");
  s.rt().setActive(false);
  EXPECT_EQ(s.get("@shell.musicLoops"), "1") << "the escape screen no longer listens to focus";
}

TEST_F(ShellScreens, TheSoundButtonSilencesTheEffectsAndBringsThemBack) {
  GameRun s(data_);
  s.enterLevel(1);
  s.openOptions();
  EXPECT_EQ(s.get("@platform.sound"), "click") << "the options button clicks";
  s.run("tap optionsPanel/sound");
  // The count of sounds is taken after the muting tap, so it does not matter whether that tap was
  // itself heard. Back key, dialog button and close button all follow, and an equal count shows
  // that none of them made a sound.
  const std::string heard = s.get("@platform.sounds");
  s.run("key back");  // the quit dialog would chime
  s.run("tap gamesClose_mc/no_btn");
  s.wait(800);
  s.run("tap optionsPanel/closeOp");
  EXPECT_EQ(s.get("@platform.sounds"), heard) << "muted: nothing more is heard";
  s.openOptions();
  s.run("tap optionsPanel/sound");
  EXPECT_EQ(s.get("@platform.sound"), "click") << "unmuted, the button itself clicks";
  s.run("key back");
  EXPECT_EQ(s.get("@platform.sound"), "dialog");
}

TEST_F(ShellScreens, TheBackgroundHearsNoEffectsUntilTheEscapeScreen) {
  GameRun s(data_);
  s.toMenu();
  s.rt().setActive(false);
  s.run("key back");
  EXPECT_EQ(s.get("@sounds.dialog"), "0");
  s.rt().setActive(true);
  s.run("tap gamesClose_mc/no_btn");
  EXPECT_EQ(s.get("@platform.sound"), "click");
  s.wait(800);
  s.rt().setActive(false);
  s.reachEscape();
  EXPECT_EQ(s.get("@platform.sound"), "escape") << "focus no longer matters on the escape screen";
}

// The dialog lies over a running level: with 2 s before the key and 3 s while it shows, the clock
// reads 5. The tap on yes_btn ends the game and stops the music, while the key alone does not end
// it.
TEST_F(ShellScreens, BackKeyShowsTheQuitDialogWithoutPausingTheLevel) {
  GameRun s(data_);
  s.run("key back");
  EXPECT_EQ(s.get("@platform.exited"), "false") << "the loading screen, too, keeps the back key";
  s.enterLevel(3);
  s.wait(2000);
  s.run("key back");
  EXPECT_EQ(s.get("@platform.exited"), "false");
  EXPECT_TRUE(s.flag("gamesClose_mc.visible"));
  EXPECT_EQ(s.number("gamesClose_mc.alpha"), 1);
  EXPECT_EQ(s.number("gamesClose_mc.x"), 647);
  EXPECT_EQ(s.number("gamesClose_mc.y"), 381);
  s.wait(3000);
  EXPECT_EQ(s.get("@shell.timeCount3"), "5");
  EXPECT_EQ(s.get("gamesClose_mc/aru/txt.text"), caption(1, "IDS_TR_ARE_YOU_SURE="));

  s.run("tap gamesClose_mc/no_btn");
  // 350 ms fall near the middle of the fade, so alpha must lie well between 0 and 1. The wide
  // limits check that it fades at all, not the exact curve. After 750 ms the dialog is hidden and
  // parked at y 1500.
  s.wait(350);
  double half = s.number("gamesClose_mc.alpha");
  EXPECT_GT(half, 0.05);
  EXPECT_LT(half, 0.95);
  EXPECT_TRUE(s.flag("gamesClose_mc.visible"));
  s.wait(400);
  EXPECT_FALSE(s.flag("gamesClose_mc.visible"));
  EXPECT_EQ(s.number("gamesClose_mc.y"), 1500);

  // Shown again in the middle of a fade, it stays shown.
  s.run("key back");
  s.run("tap gamesClose_mc/no_btn");
  // The fade is interrupted 300 ms in, and the 800 ms that follow reach past the moment it would
  // have ended. A fade that was not cancelled would hide the dialog again by then.
  s.wait(300);
  s.run("key back");
  s.wait(800);
  EXPECT_TRUE(s.flag("gamesClose_mc.visible"));
  EXPECT_EQ(s.number("gamesClose_mc.alpha"), 1);

  s.run("tap gamesClose_mc/yes_btn");
  EXPECT_EQ(s.get("@platform.exited"), "true");
  EXPECT_EQ(s.get("@platform.music"), "false");
}

// Each label is compared with the caption of its key in the chosen row: row 1 is English and row 7
// Japanese. The first GameRun sits in a block so that it is gone before the second opens the same
// directory, which makes the second one a true restart.
TEST_F(ShellScreens, ALanguageChoiceAppliesAtOnceAndSurvivesARestart) {
  const std::pair<const char*, const char*> menuLabels[] = {
      {"play_btn/txt", "IDS_TR_PLAY="},
      {"more_btn/txt", "IDS_TR_MORE_GAMES="},
      {"gamesClose_mc/aru/txt", "IDS_TR_ARE_YOU_SURE="},
      {"gamesClose_mc/yes_btn/txt", "IDS_TR_YES="},
      {"gamesClose_mc/no_btn/txt", "IDS_TR_NO="},
  };
  {
    GameRun s(data_);
    s.toMenu();
    EXPECT_EQ(s.get("combobox/txt.text"), "english");
    EXPECT_EQ(s.get("combobox/flag.label"), "en");
    for (auto& [path, key] : menuLabels) EXPECT_EQ(s.get(std::string(path) + ".text"), caption(1, key)) << path;

    s.run("tap combobox");
    EXPECT_TRUE(s.flag("langbox.visible"));
    s.run("tap langbox/lb7");
    EXPECT_FALSE(s.flag("langbox.visible"));
    EXPECT_EQ(s.get("combobox/txt.text"), "日本語");
    EXPECT_EQ(s.get("combobox/flag.label"), "jb");
    for (auto& [path, key] : menuLabels) EXPECT_EQ(s.get(std::string(path) + ".text"), caption(7, key)) << path;
    EXPECT_EQ(s.get("@store.strloc"), "7");
    EXPECT_EQ(s.get("@store.loc1"), "日本語");
    EXPECT_EQ(s.get("@store.loc2"), "7");
  }
  GameRun s(data_);
  s.toMenu();
  EXPECT_EQ(s.get("combobox/txt.text"), "日本語");
  EXPECT_EQ(s.get("combobox/flag.label"), "jb");
  for (auto& [path, key] : menuLabels) EXPECT_EQ(s.get(std::string(path) + ".text"), caption(7, key)) << path;
  s.run("tap play_btn");
  s.wait(0);
  EXPECT_EQ(s.get("lve/txt.text"), caption(7, "IDS_TR_LEVEL_SELECT="));
  EXPECT_EQ(s.get("coml/comlevel/levl3/level/txt.text"), caption(7, "IDS_TR_LEVEL_3="));

  // Back on the menu through a level, English again: the quit dialog, which
  // stayed on screen all along, follows too.
  s.enterLevel(1);
  s.openOptions();
  s.run("tap optionsPanel/menuBtn");
  s.wait(10);
  s.run("tap combobox");
  s.run("tap langbox/lb1");
  for (auto& [path, key] : menuLabels) EXPECT_EQ(s.get(std::string(path) + ".text"), caption(1, key)) << path;
}

// Moves alone drive the chooser here, with no press. The list counts as part of the chooser,
// otherwise it would close on the way down to a row and no language could be picked with a mouse.
TEST_F(ShellScreens, ThePointerOpensTheChooserOverItAndClosesItWhenLeaving) {
  GameRun s(data_);
  s.toMenu();
  s.run("move 990 44");
  EXPECT_TRUE(s.flag("langbox.visible"));
  s.run("move 990 300");  // down into the list that hangs from it
  EXPECT_TRUE(s.flag("langbox.visible"));
  s.run("move 200 600");  // below the list and beside the chooser
  EXPECT_FALSE(s.flag("langbox.visible"));
}

TEST_F(ShellScreens, ATouchOnARowsFlagChoosesItsLanguage) {
  GameRun s(data_);
  s.toMenu();
  s.run("tap combobox");
  std::istringstream bounds(s.get("langbox/lb10/flag.bounds"));
  double x = 0, y = 0, w = 0, h = 0;
  // The bounds come as left, top, width and height, so the middle is x + w / 2 and y + h / 2: a
  // flag at 100 100 of size 40 20 would be touched at 120 110.
  bounds >> x >> y >> w >> h;
  std::string at = std::to_string(x + w / 2) + " " + std::to_string(y + h / 2);
  s.run("move " + at);
  s.run("down " + at);
  s.run("up " + at);
  EXPECT_EQ(s.get("@shell.strloc"), "10");
  EXPECT_EQ(s.get("@shell.loc1"), "العربية");
  EXPECT_EQ(s.get("combobox/flag.label"), "ar");
  EXPECT_EQ(s.get("play_btn/txt.text"), caption(10, "IDS_TR_PLAY="));
}

TEST_F(ShellScreens, LabelsOfTheLevelHostAndOfTheRunningLevel) {
  GameRun s(data_);
  s.enterLevel(1);
  s.openOptions();
  s.wait(10);
  struct Case {
    const char* path;
    const char* key;
  } cases[] = {{"options/txt", "IDS_TR_OPTION="},
               {"optionsPanel/levelSelectBtn/txt", "IDS_TR_LEVEL_SELECT="},
               {"optionsPanel/menuBtn/txt", "IDS_TR_MENU="},
               {"optionsPanel/walk_mc/txt", "IDS_TR_WALKTHROUGH="},
               {"optionsPanel/sound/txt", "IDS_TR_SOUND_OFF="}};
  for (auto& c : cases) EXPECT_EQ(s.get(std::string(c.path) + ".text"), caption(1, c.key)) << c.path;
  EXPECT_EQ(s.get("@shell.getstring"), "IDS_TR_LEVEL_SELECT=");
  EXPECT_EQ(s.get("@shell.getstring6"), "none") << "the level select's slots were emptied";

  s.shell().locText(18, "IDS_TR_LEVEL_COMPLETED=");
  EXPECT_EQ(s.get("@level/levelCompleted/txt.text"), caption(1, "IDS_TR_LEVEL_COMPLETED="));
}

// Ticks come every 3 s: 20999 ms hold six of them, which adCnt shows, and the seventh at 21000 ms
// brings the advert. The tick at 24 s falls into the 5 s the advert shows and is skipped, so adCnt
// reads 7 at 26 s. The next 21 s hold seven more ticks, enough for the second advert.
TEST_F(ShellScreens, IdleAdvertAfterTwentyOneQuietSeconds) {
  GameRun s(data_);
  s.toMenu();
  EXPECT_EQ(s.get("@shell.adId"), "stopped");
  s.run("tap play_btn");
  EXPECT_EQ(s.get("@shell.adId"), "running");
  s.wait(20999);
  EXPECT_EQ(s.get("@platform.adverts"), "0");
  EXPECT_EQ(s.get("@shell.adCnt"), "6");
  s.wait(1);
  EXPECT_EQ(s.get("@platform.adverts"), "1");
  EXPECT_EQ(s.get("@shell.adDisplay"), "true");
  EXPECT_TRUE(s.flag("adverts/advert.visible"));
  // Ticks do not count while it shows; it hides by itself after 5 s.
  s.wait(5000);
  EXPECT_EQ(s.get("@shell.adDisplay"), "false");
  EXPECT_EQ(s.get("@shell.adCnt"), "7");
  s.wait(21000);
  EXPECT_EQ(s.get("@platform.adverts"), "2");
}

// The touch comes at 18 s, when six ticks have been counted. Without the reset the tick at 21 s
// would be the seventh and bring an advert; with it the seventh falls at 39 s, which is where the
// last wait before the advert ends.
TEST_F(ShellScreens, ATouchStartsTheIdleCountAgain) {
  GameRun s(data_);
  s.toMenu();
  s.run("tap play_btn");
  s.wait(18000);
  s.run("down 573 560");
  s.run("up 573 560");
  EXPECT_EQ(s.get("@shell.adCnt"), "0");
  s.wait(3000);
  EXPECT_EQ(s.get("@platform.adverts"), "0");
  s.wait(18000);
  EXPECT_EQ(s.get("@platform.adverts"), "1");

  // In the background the ticks do not count.
  s.closeAdvert();
  s.rt().setActive(false);
  s.wait(30000);
  s.rt().setActive(true);
  EXPECT_EQ(s.get("@platform.adverts"), "1");
}

TEST_F(ShellScreens, OptionsPanelAsksForNoAdvertWhileOneShows) {
  GameRun s(data_);
  s.enterLevel(1);
  s.wait(21000);
  ASSERT_EQ(s.get("@platform.adverts"), "1");
  s.shell().optionsFunc();
  EXPECT_EQ(s.get("@platform.adverts"), "1");
}

// A step moves the list by 162. It starts at 1174, and the 14th press up starts at -932, the first
// place below -900, so it ends at -1094 and hides up_mc. On the way back the 14th press down
// starts at 1012, the first place above 1000, and ends at 1174: 28 presses in all.
TEST_F(ShellScreens, MoreGamesPanelScrollsBetweenItsEnds) {
  GameRun s(data_);
  s.toMenu();
  s.run("tap more_btn");
  s.wait(800);
  EXPECT_EQ(s.number("gamesPanel_mc.y"), 364);
  EXPECT_TRUE(s.flag("gamesPanel_mc/up_mc.visible"));
  EXPECT_FALSE(s.flag("gamesPanel_mc/down_mc.visible"));

  // Up to the end: the press whose step starts below -900 hides the up arrow.
  int steps = 0;
  while (s.flag("gamesPanel_mc/up_mc.visible") && steps < 30) {
    double before = s.number("gamesPanel_mc/clip_mc.y");
    s.run("tap gamesPanel_mc/up_mc");
    // The last press may already have hidden the arrow, so the second tap is sent only when it can
    // land. A tap that counted would show as a move of 324 and not 162.
    if (s.hittable("gamesPanel_mc/up_mc")) s.run("tap gamesPanel_mc/up_mc");  // during the step: ignored
    s.wait(600);
    ++steps;
    EXPECT_EQ(s.number("gamesPanel_mc/clip_mc.y"), before - 162);
    EXPECT_EQ(s.flag("gamesPanel_mc/up_mc.visible"), before >= -900) << "step from " << before;
    EXPECT_TRUE(s.flag("gamesPanel_mc/down_mc.visible"));
  }
  EXPECT_EQ(steps, 14);
  // Down to the top: only a press that starts above 1000 hides the down arrow.
  while (s.flag("gamesPanel_mc/down_mc.visible") && steps < 60) {
    double before = s.number("gamesPanel_mc/clip_mc.y");
    s.run("tap gamesPanel_mc/down_mc");
    s.wait(600);
    ++steps;
    EXPECT_EQ(s.number("gamesPanel_mc/clip_mc.y"), before + 162);
    EXPECT_EQ(s.flag("gamesPanel_mc/down_mc.visible"), before <= 1000) << "step from " << before;
  }
  EXPECT_EQ(steps, 28);
  EXPECT_EQ(s.get("@shell.movePanVar"), "false");

  s.run("tap gamesPanel_mc/close_mc");
  s.wait(800);
  EXPECT_EQ(s.number("gamesPanel_mc.y"), 1500);
}

TEST_F(ShellScreens, EveryMoreGamesTileOpensItsOwnLink) {
  GameRun s(data_);
  s.toMenu();
  s.run("tap more_btn");
  s.wait(800);
  const auto links = shell::builtInSettings().moreGames;
  for (int n = 1; n <= 17; ++n) {
    std::string tile = "gamesPanel_mc/clip_mc/link" + std::to_string(n);
    // Tiles lower in the list start out of reach, so the list is moved up until the tile can be
    // tapped. The loop gives up after 16 tries, and a tile that never comes into reach then fails
    // at the comparison of the links.
    for (int i = 0; i < 16 && !s.hittable(tile); ++i) {
      s.run("tap gamesPanel_mc/up_mc");
      s.wait(600);
    }
    s.run("tap " + tile);
    EXPECT_EQ(s.get("@platform.url"), links[static_cast<std::size_t>(n - 1)].url) << tile;
    EXPECT_EQ(s.get(tile + "/title.text"), links[static_cast<std::size_t>(n - 1)].title);
  }
  EXPECT_EQ(s.get("@platform.urls"), "17");
}

TEST_F(ShellScreens, ClosingTheOptionsPanelRestartsNoClockOnceTheLevelHasEnded) {
  GameRun s(data_);
  s.enterLevel(3);
  s.wait(2000);
  s.openOptions();  // opened during the exit, before its end frame
  // The level ends while the panel is open. closeOp would otherwise restart the clock, and the 3 s
  // that follow would raise timeCount3 from 2 to 5 for a level already scored.
  s.shell().scoreFunc(3);
  s.run("tap optionsPanel/closeOp");
  EXPECT_EQ(s.get("@shell.tId3"), "stopped");
  s.wait(3000);
  EXPECT_EQ(s.get("@shell.timeCount3"), "2");

  // A new visit has its clock again.
  s.shell().showScreen("levelpage");
  s.wait(20);
  s.enterLevel(3);
  s.wait(1000);
  EXPECT_EQ(s.get("@shell.timeCount3"), "3");
}

TEST_F(ShellScreens, LevelFiveResultIsStoredWhenItIsFinished) {
  {
    GameRun s(data_);
    s.enterLevel(4);
    s.wait(3000);
    s.finishLevel(4);
    s.enterLevel(5);
    s.wait(4000);
    s.finishLevel(5);
    EXPECT_EQ(s.get("@store.gameScore5"), std::to_string(shell::scoreFor(4)));
    EXPECT_EQ(s.get("@store.timeCount5"), "4");
    EXPECT_EQ(s.get("@store.selectCnt"), "5");

    // A second finish counts on, but the stored result stays.
    s.run("tap adverts/rating/later_btn");
    s.run("tap nextbtnn");
    s.run("tap Again_btn");
    s.enterLevel(5);
    // The clock goes on from 4 in the second play, yet score and stored time stay those of the
    // first finish, here scoreFor(4) and 4.
    s.wait(6000);
    s.finishLevel(5);
    EXPECT_EQ(s.get("@shell.gameScore5"), std::to_string(shell::scoreFor(4)));
    EXPECT_EQ(s.get("@store.timeCount5"), "4");
  }
  GameRun s(data_);
  EXPECT_EQ(s.get("@shell.gameScore5"), std::to_string(shell::scoreFor(4)));
  EXPECT_EQ(s.get("@shell.selectCnt"), "5");
}

// nextbtnn and backbtnn leave the escape screen and return to it, and a return asks again until
// rate_btn has been tapped. rate_mc asks on demand. @platform.rating counts the cards shown in one
// run, so 0 in the second run means that the answer was kept between runs.
TEST_F(ShellScreens, EscapeScreenAsksForARatingUntilRated) {
  {
    GameRun s(data_);
    s.reachEscape();
    EXPECT_EQ(s.get("@platform.rating"), "1");
    EXPECT_TRUE(s.flag("adverts/rating.visible"));
    EXPECT_EQ(s.get("adverts/rating/title.text"), "Rate This App");
    EXPECT_EQ(s.get("adverts/rating/message.text"), "Please rate my app!");
    EXPECT_EQ(s.get("adverts/rating/rate_btn/txt.text"), "Rate Now");
    EXPECT_EQ(s.get("adverts/rating/later_btn/txt.text"), "Ask Me Later");
    EXPECT_EQ(s.get("adverts/rating/never_btn/txt.text"), "Don't ask again");
    s.run("tap adverts/rating/later_btn");
    EXPECT_FALSE(s.flag("adverts/rating.visible"));
    s.run("tap nextbtnn");
    s.run("tap backbtnn");
    EXPECT_EQ(s.get("@platform.rating"), "2");
    s.run("tap adverts/rating/later_btn");
    s.wait(10);
    s.run("tap rate_mc");
    EXPECT_EQ(s.get("@platform.rating"), "3");
    s.run("tap adverts/rating/rate_btn");
    EXPECT_EQ(s.get("@platform.url"), shell::builtInSettings().gamePage);
    s.run("tap nextbtnn");
    s.run("tap backbtnn");
    EXPECT_EQ(s.get("@platform.rating"), "3");
  }
  GameRun s(data_);
  s.reachEscape();
  EXPECT_EQ(s.get("@platform.rating"), "0") << "rated in an earlier run";
}

// The start of the game does not count by itself here, since five calls stay silent and the sixth
// asks. Choosing never_btn is recorded like a rating: ratedThisVersion turns true and six more
// launches bring no card.
TEST_F(ShellScreens, RatingPromptAsksByItselfEverySixthCountedLaunch) {
  GameRun s(data_);
  s.toMenu();
  auto* prompt = s.shell().ratingPrompt();
  for (int i = 1; i <= 5; ++i) prompt->countLaunch();
  EXPECT_EQ(s.get("@platform.rating"), "0");
  prompt->countLaunch();
  EXPECT_EQ(s.get("@platform.rating"), "1");
  s.run("tap adverts/rating/never_btn");
  for (int i = 1; i <= 6; ++i) prompt->countLaunch();
  EXPECT_EQ(s.get("@platform.rating"), "1");
  EXPECT_TRUE(prompt->ratedThisVersion());
}

TEST_F(ShellScreens, WalkthroughOpensTheLevelsOwnPage) {
  GameRun s(data_);
  s.enterLevel(3);
  s.openOptions();
  s.run("tap optionsPanel/walk_mc");
  auto page = std::filesystem::absolute(kAssets / "walkthrough" / "level3.html").lexically_normal();
  EXPECT_EQ(s.get("@platform.url"), "file://" + page.generic_string());
  EXPECT_TRUE(std::filesystem::exists(page));
}

TEST_F(ShellScreens, WalkthroughOpensInTheChosenLanguage) {
  struct Case {
    int row;             // in the language chooser
    const char* folder;  // of the page under walkthrough/, empty for English
    int level;
  } cases[] = {{1, "", 2}, {10, "ar/", 1}, {7, "jp/", 5}, {5, "rm/", 4}, {20, "he/", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    GameRun s(data_);
    s.toMenu();
    s.run("tap combobox");
    s.run("tap langbox/lb" + std::to_string(c.row));
    s.enterLevel(c.level);
    s.openOptions();
    s.run("tap optionsPanel/walk_mc");
    auto page = std::filesystem::absolute(kAssets / "walkthrough" /
                                          (c.folder + ("level" + std::to_string(c.level) + ".html")))
                    .lexically_normal();
    EXPECT_EQ(s.get("@platform.url"), "file://" + page.generic_string());
    EXPECT_TRUE(std::filesystem::exists(page));
    std::filesystem::remove_all(data_);
  }
}

TEST_F(ShellScreens, InterstitialCardClosesByItsButtonOrByItself) {
  GameRun s(data_);
  s.enterLevel(1);
  s.shell().interAdFun();
  EXPECT_EQ(s.get("@platform.interstitials"), "1");
  EXPECT_TRUE(s.flag("adverts/interstitial.visible"));
  EXPECT_FALSE(s.hittable("options")) << "the card covers the game";
  s.run("tap adverts/interstitial/close_btn");
  EXPECT_FALSE(s.flag("adverts/interstitial.visible"));
  s.shell().interAdFun();
  // The card closes itself between 4900 and 5100 ms: at the first it still shows, at the second
  // its alpha is 0. It stays in place unseen for kQuietMs longer to catch late taps, and after
  // that it is hidden and the options button is free again.
  s.wait(4900);
  EXPECT_TRUE(s.flag("adverts/interstitial.visible"));
  s.wait(200);
  EXPECT_EQ(s.number("adverts/interstitial.alpha"), 0) << "no longer seen";
  EXPECT_FALSE(s.hittable("options")) << "a tap aimed at the card as it went lands on nothing";
  s.wait(shell::HouseCard::kQuietMs);
  EXPECT_FALSE(s.flag("adverts/interstitial.visible"));
  EXPECT_EQ(s.get("@platform.interstitials"), "2");
  EXPECT_TRUE(s.hittable("options"));
}

TEST_F(ShellScreens, AdvertsSwitchedOffShowNothing) {
  // Several ways to an advert are tried with adverts switched off: the banner on the menu, the
  // interstitial call, the 21 s of quiet that would make seven ticks, and the options button.
  GameRun s(data_, makeQuietGame);
  s.toMenu();
  EXPECT_EQ(s.get("@platform.banner"), "false");
  s.enterLevel(1);
  s.shell().interAdFun();
  s.wait(21000);
  EXPECT_EQ(s.get("@platform.interstitials"), "0");
  EXPECT_EQ(s.get("@platform.adverts"), "0");
  s.run("tap options");
  EXPECT_EQ(s.get("@platform.adverts"), "0");
}

TEST_F(ShellScreens, TheLevelLiesUnderTheOptionsAndEverythingUnderTheAdverts) {
  GameRun s(data_);
  s.enterLevel(1);
  EXPECT_EQ(s.get("@platform.banner"), "true");
  auto order = s.answer("children");
  std::vector<std::string> layers = {"cont_mc", "options", "ophide", "stopPanel", "optionsPanel", "gamesClose_mc",
                                     "adverts"};
  std::size_t last = 0;
  for (auto& name : layers) {
    // Spaces around both sides make the search match whole names; without them options could be
    // found inside optionsPanel.
    auto at = (" " + order + " ").find(" " + name + " ");
    ASSERT_NE(at, std::string::npos) << name << " in " << order;
    EXPECT_GE(at, last) << name << " in " << order;
    last = at;
  }
  EXPECT_EQ(order.substr(order.rfind(' ') + 1), "adverts");
  EXPECT_EQ(s.get("@level.x"), "0");
  EXPECT_EQ(s.get("cont_mc/bgClip.y"), "0");
  s.shell().showScreen("levelpage");
  EXPECT_EQ(s.get("@shell.bgClip"), "none");
}

TEST_F(ShellScreens, ALevelLeftByItsOwnButtonGoesWithItsScreen) {
  GameRun s(data_);
  s.enterLevel(3);
  // A weak pointer does not keep the level alive, so expired() shows that nothing else holds it
  // after the screen is gone, though the change was started by a button inside that very level.
  std::weak_ptr<stage::Clip> level = s.shell().bgClip();
  s.run("tap cont_mc/bgClip/door/leave_btn");
  EXPECT_EQ(s.screen(), "levelpage");
  EXPECT_TRUE(level.expired());
  EXPECT_EQ(s.get("@shell.bgClip"), "none");
}

TEST_F(ShellScreens, APressWhileTheListMovesLeavesTheArrowsAlone) {
  // The steps that cross the bounds -900 and 1000 on their way: late in
  // such a step the list is already past the bound, but the step began
  // before it, so a press then must change nothing.
  struct Crossing {
    std::string arrow;
    double from, bound;
  };
  // A step of 162 carries -770 to -932 across -900 and 850 to 1012 across 1000. From 1174 the
  // first place is 12 presses away, and from -932 the second is 11 away, both within the 20 tries.
  const Crossing crossings[] = {{"up_mc", -770, -900}, {"down_mc", 850, 1000}};
  GameRun s(data_);
  s.toMenu();
  s.run("tap more_btn");
  s.wait(800);
  for (const auto& c : crossings) {
    const std::string arrow = "gamesPanel_mc/" + c.arrow;
    for (int i = 0; i < 20 && s.number("gamesPanel_mc/clip_mc.y") != c.from; ++i) {
      s.run("tap " + arrow);
      s.wait(600);
    }
    ASSERT_EQ(s.number("gamesPanel_mc/clip_mc.y"), c.from) << arrow;
    s.run("tap " + arrow);
    s.wait(420);
    double y = s.number("gamesPanel_mc/clip_mc.y");
    // The list must have crossed the bound before the second press, or the test would prove
    // nothing. For up_mc from -770, from < bound is false, so y < -900 has to be true by now.
    ASSERT_NE(y < c.bound, c.from < c.bound) << arrow << " at " << y;
    s.run("tap " + arrow);
    s.wait(200);
    EXPECT_EQ(s.number("gamesPanel_mc/clip_mc.y"), c.from + (c.arrow == "up_mc" ? -162 : 162)) << arrow;
    EXPECT_TRUE(s.flag("gamesPanel_mc/up_mc.visible")) << arrow;
    EXPECT_TRUE(s.flag("gamesPanel_mc/down_mc.visible")) << arrow;
  }
}

TEST_F(ShellScreens, EveryShellFieldAnswers) {
  GameRun s(data_);
  s.toMenu();
  std::vector<std::string> names = {"lev", "bgClip", "selvar", "pauseSoundVar", "soundVar", "selectCnt",
                                    "overallScore", "overallTime", "strloc", "loc1", "loc2", "getstring",
                                    "getstring1", "getstring2", "adDisplay", "adTimer", "adCnt", "adId",
                                    "adCallVar", "movePanVar", "linkArray"};
  for (int n = 1; n <= 3; ++n) names.push_back("hfj" + std::to_string(n));
  for (int n = 1; n <= 5; ++n)
    for (const char* family : {"gameScore", "timeCount", "tId"}) names.push_back(family + std::to_string(n));
  for (int n = 3; n <= 18; ++n) names.push_back("getstring" + std::to_string(n));
  for (auto& name : names) s.get("@shell." + name);
  // A first run has levels 1 to 4 open, hence selectCnt 4, and no language has been chosen, hence
  // loc1 none.
  EXPECT_EQ(s.get("@shell.adCallVar"), "true");
  EXPECT_EQ(s.get("@shell.selectCnt"), "4");
  EXPECT_EQ(s.get("@shell.loc1"), "none");
}

}  // namespace
