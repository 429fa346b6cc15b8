/*
 * Plays the locks of level 3: a safe with a fixed sequence of button presses, a safe with swapped
 * tiles, and dial locks in the room and in an item's panel. The right setting is not enough for
 * most of them: the level must also allow it through flags or a clue that was read. A lock checks
 * itself on a press, so after a condition changes the tests press again in a way that keeps the
 * setting. The opening comes a delay after the win, and the tests check just before and at that
 * moment.
 */
#include <gtest/gtest.h>

#include "level3_fixture.hpp"
#include "levels/level3.hpp"
#include "puzzles/button_sequence.hpp"
#include "puzzles/puzzle.hpp"

using engine_testing::Level3;

namespace {

// Paths here start at the level and include baseImage, and press is given them whole; get takes
// the same path behind "@level/".
const std::string kButtons = "baseImage/cup2/zos5/";
std::string button(int b) { return kButtons + "s" + std::to_string(b); }

}  // namespace

TEST(Level3ButtonSafe, ButtonOneWaitsForTheSmallDoorAndAWrongPressStartsOver) {
  Level3 g;
  g.sideRoom();
  g.zoom(5);
  auto safe = std::dynamic_pointer_cast<puzzles::ButtonSequence>(g.at("baseImage/cup2/zos5"));
  ASSERT_TRUE(safe);
  g.press(button(1));
  EXPECT_EQ(safe->position(), 1) << "refused while the small door is shut";
  EXPECT_EQ(g.get("@level/" + button(1) + ".glow"), "false");
  EXPECT_EQ(g.frameOf(button(1)), 2) << "it still sinks under the finger";
  g.level->flags().set("open2");
  // The position starts at 1 and a right press adds 1, so four presses give 5. The flag set above
  // is what lets the first of them count.
  g.press(button(1), 4);
  EXPECT_EQ(safe->position(), 5);
  g.press(button(1));  // a fifth press of button 1
  EXPECT_EQ(safe->position(), 1);
  EXPECT_EQ(g.get("@level/" + button(1) + ".glow"), "false");
  // Three right presses bring the position to 4; the early button 2 then sends it back to 1
  // instead of leaving it there.
  g.press(button(1), 3);
  g.press(button(2));  // button 2 before the fourth press of button 1
  EXPECT_EQ(safe->position(), 1);
  g.press(button(1), 4);
  g.press(button(2), 2);
  EXPECT_EQ(g.get("@level/" + button(2) + ".glow"), "true");
  g.press(button(2));  // a correct press on a lit button keeps its light
  EXPECT_EQ(g.get("@level/" + button(2) + ".glow"), "true");
  EXPECT_EQ(g.get("@level/" + button(1) + ".glow"), "true");
}

TEST(Level3ButtonSafe, TwentyNinePressesOpenItAndTheLightsStayOn) {
  Level3 g;
  g.level->flags().set("open2");
  g.sideRoom();
  g.zoom(5);
  // These add up to 28, so the safe must still be shut after button 8; the single press of button
  // 9 is the twenty-ninth.
  const int counts[] = {4, 5, 3, 4, 2, 3, 4, 3};
  for (int b = 1; b <= 8; ++b) g.press(button(b), counts[b - 1]);
  EXPECT_FALSE(g.solved("baseImage/cup2/zos5"));
  EXPECT_EQ(g.host->interstitials, 0);
  g.press(button(9));
  EXPECT_TRUE(g.solved("baseImage/cup2/zos5"));
  EXPECT_EQ(g.host->interstitials, 1);
  for (int b = 1; b <= 9; ++b) {
    EXPECT_EQ(g.get("@level/" + button(b) + ".glow"), "true") << b;
    EXPECT_EQ(g.get("@level/" + button(b) + ".hand"), "false") << b;
  }
  g.wait(299);
  EXPECT_FALSE(g.flag("open4"));
  g.wait(1);
  EXPECT_TRUE(g.flag("open4"));
  EXPECT_EQ(g.frameOf("baseImage/cup2"), 2);
  EXPECT_EQ(g.get("@level/baseImage/cup2/thing9.hand"), "true");
}

TEST(Level3TileSafe, InOrderItWaitsForTheCanvasThenTheNextPressOpensIt) {
  Level3 g;
  // Item 7 serves the last checks: when item 3 is taken away, 7 moves up into slot 1.
  g.take({3, 7});
  g.zoom(7);
  std::vector<int> dealt;
  for (int k = 1; k <= 9; ++k) dealt.push_back(g.frameOf("baseImage/cup/zos2/s" + std::to_string(k)));
  std::vector<int> sorted = dealt;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  for (int k = 1; k <= 9; ++k) g.at("baseImage/cup/zos2/s" + std::to_string(k))->gotoAndStop(k);
  g.press("baseImage/cup/zos2/s4", 2);  // the same tile twice: nothing moves
  EXPECT_EQ(g.frameOf("baseImage/cup/zos2/s4"), 4);
  EXPECT_FALSE(g.solved("baseImage/cup/zos2")) << "in order, but the canvas has not been unrolled";
  g.press("baseImage/cup/zos2/s2");
  EXPECT_EQ(g.get("@level/baseImage/cup/zos2/s2.glow"), "false") << "nothing marks the chosen tile";
  EXPECT_EQ(g.frameOf("baseImage/cup/zos2/s2"), 2);
  // Completes the pair, so that the later tap on s6 is the first of a new one.
  g.press("baseImage/cup/zos2/s2");
  EXPECT_EQ(g.get("@level/baseImage/cup/zos2/s2.glow"), "false");
  g.at("storagedevice/stobj3/obj3")->gotoAndStop(2);
  g.press("baseImage/cup/zos2/s6");  // the first tap of a pair moves nothing, and wins
  EXPECT_TRUE(g.solved("baseImage/cup/zos2"));
  EXPECT_EQ(g.host->interstitials, 1);
  // The canvas keeps its slot at the win and leaves it only when the safe opens, 500 later.
  EXPECT_EQ(g.slotOf(3), 1);
  g.wait(499);
  EXPECT_FALSE(g.flag("open1"));
  g.wait(1);
  EXPECT_TRUE(g.flag("open1"));
  EXPECT_TRUE(g.flag("fr6"));
  EXPECT_EQ(g.slotOf(3), 0);
  EXPECT_EQ(g.slotOf(7), 1);
  EXPECT_EQ(g.frameOf("baseImage/cup"), 2);
}

TEST(Level3DialLocks, EachOpensOnItsDialsOnlyOnceItsLevelLetsIt) {
  struct Case {
    const char* name;
    bool side;
    int area;
    std::string puzzle;
    std::vector<int> target;
    int frames;
    // The lock needs all of these flags; the test holds back the last one to show that the others
    // are not enough.
    std::vector<const char*> needs;
    const char* openFlag;
    std::string holder;
    int openedFrame;
  };
  const Case cases[] = {
      {"zos3", true, 3, "baseImage/place16/cup/zos3", {4, 1, 2, 3}, 4, {"pan3", "use1"}, "open2", "baseImage/place16/cup", 2},
      {"zos4", true, 4, "baseImage/place16/cup1/zos4", {1, 4, 2, 3}, 4, {"pv1", "pv2", "pv3", "pv4"}, "open3",
       "baseImage/place16/cup1", 2},
  };
  for (const auto& c : cases) {
    Level3 g;
    g.sideRoom();
    g.zoom(c.area);
    // Presses each dial until it shows its target. A target must be a frame the dial can reach, or
    // the loop would not end.
    auto set = [&] {
      for (std::size_t k = 0; k < c.target.size(); ++k) {
        const std::string piece = c.puzzle + "/s" + std::to_string(k + 1);
        while (g.frameOf(piece) != c.target[k]) g.press(piece);
      }
    };
    set();
    EXPECT_FALSE(g.solved(c.puzzle)) << c.name << ": set, but not yet allowed";
    for (std::size_t i = 0; i + 1 < c.needs.size(); ++i) g.level->flags().set(c.needs[i]);
    // Setting flags runs no check, so a press is needed, and four of them keep the setting: s1 of
    // zos4 goes from 1 through 2, 3 and 4 back to 1.
    g.press(c.puzzle + "/s1", c.frames);  // a full turn brings the same setting back
    EXPECT_FALSE(g.solved(c.puzzle)) << c.name << ": one condition still missing";
    g.level->flags().set(c.needs.back());
    g.press(c.puzzle + "/s1", c.frames);
    EXPECT_TRUE(g.solved(c.puzzle)) << c.name;
    EXPECT_EQ(g.host->interstitials, 1) << c.name;
    g.tap("@level/" + c.puzzle + "/s2");  // zos3 zooms out at once, so this one may not even reach it
    EXPECT_EQ(g.frameOf(c.puzzle + "/s2"), c.target[1]) << c.name << ": solved, it takes no more";
    g.wait(299);
    EXPECT_FALSE(g.flag(c.openFlag)) << c.name;
    g.wait(1);
    EXPECT_TRUE(g.flag(c.openFlag)) << c.name;
    EXPECT_EQ(g.frameOf(c.holder), c.openedFrame) << c.name;
  }
}

TEST(Level3DialLocks, TheSmallDoorZoomsOutAtOnceAndItsAreaIsGoneBeforeItOpens) {
  Level3 g;
  g.level->flags().set("pan3");
  g.level->flags().set("use1");
  g.sideRoom();
  g.zoom(3);
  // From frame 1 these presses give 4, 1, 2 and 3, the setting zos3 opens on; the 0 leaves s2
  // untouched.
  const int presses[] = {3, 0, 1, 2};
  for (int k = 0; k < 4; ++k) g.press("baseImage/place16/cup/zos3/s" + std::to_string(k + 1), presses[k]);
  EXPECT_TRUE(g.solved("baseImage/place16/cup/zos3"));
  EXPECT_EQ(g.field("smybackk"), "true");
  EXPECT_EQ(g.get("@level/stop_mc.visible"), "true");
  g.wait(300);
  EXPECT_TRUE(g.flag("open2"));
  // The door opens at 300 while smybackk is still true. It is false by 500, so the opening does
  // not wait for the zoom to end.
  EXPECT_EQ(g.field("smybackk"), "true");
  g.wait(200);
  EXPECT_EQ(g.field("smybackk"), "false");
  EXPECT_EQ(g.get("@level/hit3.visible"), "false");
  EXPECT_EQ(g.get("@level/hit4.visible"), "true");
  EXPECT_EQ(g.get("@level/vback_btn.visible"), "true");
}

TEST(Level3DialLocks, TheCasesLockKeepsItsDialsWhenThePanelClosesAndOpensTheCase) {
  Level3 g;
  g.take({2});
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj2"));
  g.wait(500);
  ASSERT_TRUE(g.tap("@level/panel2/objj/zs1"));
  g.press("panel2/objj/zos1/s1");  // within the lock's first moment: ignored
  EXPECT_EQ(g.frameOf("panel2/objj/zos1/s1"), 1);
  g.wait(100);
  // s1 goes to 3 and s2 to 2 here, while s3 is turned to 4 only after the panel was closed and
  // opened again, so the win needs the first two kept.
  g.press("panel2/objj/zos1/s1", 2);
  g.press("panel2/objj/zos1/s2");
  EXPECT_FALSE(g.solved("panel2/objj/zos1")) << "the plaque is still in the block";
  ASSERT_TRUE(g.tap("@level/panel2/close1"));
  g.wait(500);
  g.level->flags().set("use7");
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj2"));
  g.wait(500);
  EXPECT_EQ(g.frameOf("panel2/objj"), 3);
  EXPECT_EQ(g.frameOf("panel2/objj/zos1/s1"), 3);
  g.press("panel2/objj/zos1/s3", 3);
  EXPECT_TRUE(g.solved("panel2/objj/zos1"));
  g.wait(300);
  EXPECT_EQ(g.frameOf("panel2/objj"), 2);
  // The win changes both pictures of the case, the one in the panel and the one in its storage
  // slot.
  EXPECT_EQ(g.frameOf("storagedevice/stobj2/obj2"), 2);
  EXPECT_EQ(g.get("@level/panel2/objj/thing6.hand"), "true");
}
