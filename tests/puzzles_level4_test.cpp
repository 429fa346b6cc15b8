/*
 * Runs level 4's three dial puzzles from the kDials table, then two further cases about the items
 * they use up. Before pressing pieces a test sets any flags that bring the holder to its locked
 * frame, enters the room and zooms, in that order. A right setting wins only on a press made while
 * the level allows it. The flag is set 300 ms later, when the holder opens and the item, if one is
 * used, is gone.
 */
#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "levels/level4.hpp"
#include "puzzles/puzzle.hpp"

using engine_testing::LevelGame;

namespace {

struct Level4 : LevelGame {
  Level4() : LevelGame(engine_testing::gameLibrary(), levels::registerLevel4, "level4") {}
  void enter(const char* room) {
    level->gotoAndStop(room);
    wait(10);
  }
  void zoom(int area) {
    // The current room decides which call does the zoom, so enter() must come first.
    level->roomLabel() == "bg2" ? level->phitfunk(area) : level->phitfun(area);
    wait(1000);
  }
  void press(const std::string& piece, int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(tap("@level/baseImage/" + piece)) << piece;
  }
  void examine(int item) {
    level->find("storagedevice/stobj" + std::to_string(item) + "/obj" + std::to_string(item))->gotoAndStop(2);
  }
  bool solved(const std::string& puzzle) {
    auto p = std::dynamic_pointer_cast<puzzles::Puzzle>(at("baseImage/" + puzzle));
    return p && p->solved();
  }
};

// Each target is the frame a piece must show, counted from s1; frames is how many one piece has
// before it wraps.
struct Dial {
  const char* room;
  std::vector<const char*> holderFlags;  // what brings the holder to its locked frame
  int area;
  const char* puzzle;                    // under baseImage
  std::vector<int> target;
  int frames;
  const char* holder;
  int openedFrame;
  const char* openFlag;
  int consumedItem;  // 0: none
};

const Dial kDials[] = {
    {"bg1", {}, 4, "cup/zp1", {3, 2, 4, 1}, 4, "cup", 2, "open1", 0},
    {"bg2", {"pan10"}, 2, "cup1/zp2", {1, 2, 2, 1, 2}, 2, "cup1", 3, "open2", 1},
    {"bg2", {"use12", "use13", "use14"}, 4, "cup2/zp3", {2, 3, 4}, 5, "cup2", 3, "open3", 2},
};

// Turns every piece from frame 1 to its target.
void setTo(Level4& g, const Dial& d) {
  // Presses target minus one times, which is right only from frame 1: for zp1's 3, 2, 4, 1 that is
  // 2, 1, 3 and 0 presses.
  for (std::size_t k = 0; k < d.target.size(); ++k)
    g.press(std::string(d.puzzle) + "/s" + std::to_string(k + 1), d.target[k] - 1);
}

// Makes the level let the puzzle open: use11 for zp1, the examined item for the others.
void enable(Level4& g, const Dial& d) {
  // Presses nothing, so a setting already right still wins only on a later press.
  if (d.consumedItem == 0) g.level->flags().set("use11");
  else g.examine(d.consumedItem);
}

}  // namespace

TEST(Level4Dials, EachPieceStepsThroughItsFramesAndWrapsToTheFirst) {
  for (const auto& d : kDials) {
    Level4 g;
    for (auto f : d.holderFlags) g.level->flags().set(f);
    g.enter(d.room);
    g.zoom(d.area);
    std::string s1 = std::string(d.puzzle) + "/s1";
    EXPECT_EQ(g.frameOf("baseImage/" + s1), 1);
    for (int k = 2; k <= d.frames; ++k) {
      g.press(s1);
      EXPECT_EQ(g.frameOf("baseImage/" + s1), k) << d.puzzle;
    }
    g.press(s1);
    EXPECT_EQ(g.frameOf("baseImage/" + s1), 1) << d.puzzle;
  }
}

TEST(Level4Dials, ARightSettingWinsNothingUntilTheLevelLetsItThenOneFullTurnWins) {
  for (const auto& d : kDials) {
    Level4 g;
    if (d.consumedItem) g.take({d.consumedItem});
    for (auto f : d.holderFlags) g.level->flags().set(f);
    g.enter(d.room);
    g.zoom(d.area);
    setTo(g, d);
    EXPECT_FALSE(g.solved(d.puzzle)) << d.puzzle;
    enable(g, d);
    // The setting alone remembers nothing: one full turn of a piece brings it back and wins.
    std::string last = std::string(d.puzzle) + "/s" + std::to_string(d.target.size());
    // Stops one press short of a full turn. With zp1's last piece, target 1 of 4 frames, three
    // presses reach 4 and the next returns to 1 and wins.
    g.press(last, d.frames - 1);
    EXPECT_FALSE(g.solved(d.puzzle));
    g.press(last);
    EXPECT_TRUE(g.solved(d.puzzle)) << d.puzzle;
    EXPECT_EQ(g.host->interstitials, 1);
    EXPECT_EQ(g.get("@level/baseImage/" + last + ".hand"), "false");
    g.press(last);  // pieces no longer turn
    EXPECT_EQ(g.frameOf("baseImage/" + last), d.target.back());
    g.wait(299);
    EXPECT_FALSE(g.flag(d.openFlag));
    g.wait(1);
    EXPECT_TRUE(g.flag(d.openFlag));
    EXPECT_EQ(g.frameOf(std::string("baseImage/") + d.holder), d.openedFrame);
    if (d.consumedItem) {
      EXPECT_EQ(g.slotOf(d.consumedItem), 0) << d.puzzle;
    }
  }
}

TEST(Level4Dials, TheShuttersWinWithThreePressesOnceTheWatchIsOpened) {
  Level4 g;
  g.take({1, 9});
  g.level->flags().set("pan10");
  g.enter("bg2");
  g.zoom(2);
  // The setting is 1, 2, 2, 1, 2, so s1 and s4 are already right on frame 1.
  for (auto s : {"s2", "s3", "s5"}) g.press(std::string("cup1/zp2/") + s);
  EXPECT_FALSE(g.solved("cup1/zp2"));  // the watch is still shut
  g.examine(1);
  // Two presses turn s1 from 1 to 2 and back, so the right setting is met again, now with the
  // watch examined.
  g.press("cup1/zp2/s1", 2);
  EXPECT_TRUE(g.solved("cup1/zp2"));
  g.wait(300);
  EXPECT_TRUE(g.flag("fr2"));
  EXPECT_EQ(g.slotOf(1), 0);
  EXPECT_EQ(g.slotOf(9), 1);
}

TEST(Level4Dials, APanelClosedAfterItsItemIsUsedUpDoesNotBringItBack) {
  Level4 g;
  g.take({2});
  g.examine(2);
  for (auto f : {"use12", "use13", "use14"}) g.level->flags().set(f);
  g.enter("bg2");
  g.zoom(4);
  g.press("cup2/zp3/s1");
  g.press("cup2/zp3/s2", 2);
  g.press("cup2/zp3/s3", 3);
  ASSERT_TRUE(g.solved("cup2/zp3"));
  // The drawing is opened again in the 300 ms before the dials take it.
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj2"));
  EXPECT_EQ(g.field("panelvar1"), "true");
  // The item is used up while its panel is still open, which is the state the closing tap below
  // has to cope with.
  g.wait(300);
  EXPECT_TRUE(g.flag("fr7"));
  EXPECT_EQ(g.slotOf(2), 0);
  g.wait(200);
  ASSERT_TRUE(g.tap("@level/panel2/close1"));
  EXPECT_EQ(g.get("@level/storagedevice/stobj2.visible"), "false");
  EXPECT_EQ(g.slotOf(2), 0);
}
