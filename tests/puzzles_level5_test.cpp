/*
 * Plays the switches, dial rows and swap boards of level 5 and checks what must be true before
 * each can be won. The boards behind the doors need their door's flag set and the room built again
 * before they can be played. Each puzzle checks itself on a tap, the first of a pair included, so
 * the tests change a condition and then tap without disturbing the setting. A win counts its
 * interstitial at once, while flags and pictures follow after a delay that goes on even if the
 * room is left.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine_fixture.hpp"
#include "levels/level5.hpp"
#include "puzzles/puzzle.hpp"

using engine_testing::LevelGame;

namespace {

struct Level5 : LevelGame {
  Level5() : LevelGame(engine_testing::gameLibrary(), levels::registerLevel5, "level5") {}
  void zoom(int area) {
    level->phitfun(area);
    wait(1000);
  }
  // Leaves the room and comes back, so that it is built anew from the flags set so far. The short
  // wait comes before any zoom.
  void rebuild() {
    level->gotoAndStop("bg2");
    level->gotoAndStop("bg1");
    wait(10);
  }
  void press(const std::string& piece, int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(tap("@level/baseImage/" + piece)) << piece;
  }
  // Presses each piece of a row the given number of times.
  void turn(const std::string& row, std::initializer_list<int> presses) {
    int k = 1;
    for (int n : presses) press(row + "/s" + std::to_string(k++), n);
  }
  bool solved(const std::string& puzzle) {
    auto p = std::dynamic_pointer_cast<puzzles::Puzzle>(at("baseImage/" + puzzle));
    return p && p->solved();
  }
  int count(const std::string& call) const {
    return static_cast<int>(std::count(host->calls.begin(), host->calls.end(), call));
  }
  void examine(int item) {
    level->find("storagedevice/stobj" + std::to_string(item) + "/obj" + std::to_string(item))->gotoAndStop(2);
  }
  // The first frame goes to s1. No tap is made, so no check runs until the test presses a tile.
  void arrange(const std::string& board, const std::vector<int>& frames) {
    for (std::size_t k = 0; k < frames.size(); ++k)
      at("baseImage/" + board + "/s" + std::to_string(k + 1))->gotoAndStop(frames[k]);
  }
};

}  // namespace

TEST(Level5Puzzles, TheCupboardSwitchesWaitForTheMonitorAndOpenTheCupboard) {
  Level5 g;
  g.zoom(2);
  // From frame 1 the four switches go to 4, 2, 5 and 3.
  g.turn("cupk/zpr1", {3, 1, 4, 2});
  EXPECT_FALSE(g.solved("cupk/zpr1"));
  // Frame 1 is only the start: a full turn is four presses, from 5 back to 2.
  g.press("cupk/zpr1/s1", 4);
  EXPECT_EQ(g.frameOf("baseImage/cupk/zpr1/s1"), 4);
  EXPECT_FALSE(g.solved("cupk/zpr1"));
  g.level->flags().set("use10");
  // Any switch can run the check again: s2 goes 3, 4, 5, 2 and the row stands as before, now with
  // the flag set.
  g.press("cupk/zpr1/s2", 4);
  EXPECT_TRUE(g.solved("cupk/zpr1"));
  EXPECT_EQ(g.host->interstitials, 1);
  EXPECT_FALSE(g.flag("open1"));
  g.wait(320);
  EXPECT_TRUE(g.flag("open1"));
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "true");
  g.wait(1100);
  EXPECT_EQ(g.frameOf("baseImage/cupk"), 30);
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "false");
}

TEST(Level5Puzzles, TheDialRowsNeedTheirCluesReadAndTakeTheClueItemsAway) {
  struct Case {
    const char* row;
    int area;
    std::vector<int> presses;
    int fullTurn;  // presses that bring the first wheel back where it was
    int clueItem;
    const char* flag;
    const char* guard;
    const char* holder;
  };
  const Case cases[] = {{"cupk1/zpr2", 3, {8, 6, 9, 5}, 9, 1, "open2", "fr2", "cupk1"},
                        {"cupk2/zpr3", 5, {1, 2, 3, 2}, 4, 2, "open3", "fr7", "cupk2"}};
  for (const auto& c : cases) {
    Level5 g;
    g.take({c.clueItem});
    g.zoom(c.area);
    int k = 1;
    for (int n : c.presses) g.press(std::string(c.row) + "/s" + std::to_string(k++), n);
    EXPECT_FALSE(g.solved(c.row)) << c.row;
    g.examine(c.clueItem);
    // Reading the clue runs no check. The full turn ends on the same setting, and its last press
    // finds the clue read.
    g.press(std::string(c.row) + "/s1", c.fullTurn);
    EXPECT_TRUE(g.solved(c.row)) << c.row;
    g.wait(320);
    EXPECT_TRUE(g.flag(c.flag)) << c.row;
    EXPECT_TRUE(g.flag(c.guard)) << c.row;
    EXPECT_EQ(g.slotOf(c.clueItem), 0) << c.row;
    EXPECT_EQ(g.frameOf(std::string("baseImage/") + c.holder), 2) << c.row;
  }
}

TEST(Level5Puzzles, SwapBoardsTestOnTheFirstTapOfAPairToo) {
  Level5 g;
  g.level->flags().set("use1");
  g.rebuild();
  g.zoom(8);
  // This board is won in an order of its own, not with tile k on frame k.
  const std::vector<int> target{2, 5, 1, 4, 6, 7, 9, 8, 3};
  g.arrange("door1/zpr4", target);
  // Two taps on one tile run the check, keep the order and leave no tile chosen.
  g.press("door1/zpr4/s1", 2);
  EXPECT_FALSE(g.solved("door1/zpr4"));  // the switches are still off
  g.level->flags().set("pan10");
  g.level->flags().set("pan11");
  g.press("door1/zpr4/s4", 2);
  EXPECT_FALSE(g.solved("door1/zpr4"));
  g.level->flags().set("pan12");
  g.press("door1/zpr4/s7");  // a first tap, which moves nothing, wins
  EXPECT_TRUE(g.solved("door1/zpr4"));
  g.wait(520);
  EXPECT_TRUE(g.flag("open4"));
  EXPECT_EQ(g.frameOf("baseImage/door1"), 3);
}

TEST(Level5Puzzles, TheShutterBoardIsSixteenTilesInOrderAndTakesNoPressOnceSolved) {
  Level5 g;
  g.level->flags().set("pan5");
  g.rebuild();
  g.zoom(9);
  std::vector<int> order(16);
  for (int k = 0; k < 16; ++k) order[k] = k + 1;
  std::vector<int> dealt;
  for (int k = 1; k <= 16; ++k) dealt.push_back(g.frameOf("baseImage/door3/zpr5/s" + std::to_string(k)));
  std::vector<int> sorted = dealt;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, order);
  g.arrange("door3/zpr5", order);
  // One swap short of the win: s1 shows 16 and s16 shows 1. The first tap below only picks s1; the
  // second puts both right.
  std::swap(order[0], order[15]);
  g.arrange("door3/zpr5", order);
  g.press("door3/zpr5/s1");
  EXPECT_FALSE(g.solved("door3/zpr5"));
  g.press("door3/zpr5/s16");
  EXPECT_TRUE(g.solved("door3/zpr5"));
  // The opening delay has not passed yet. A board that still took this pair would show 3 on s2 and
  // 2 on s3.
  g.press("door3/zpr5/s2");
  g.press("door3/zpr5/s3");
  EXPECT_EQ(g.frameOf("baseImage/door3/zpr5/s2"), 2);
  EXPECT_EQ(g.frameOf("baseImage/door3/zpr5/s3"), 3);
  EXPECT_EQ(g.host->interstitials, 1);
  g.wait(520);
  EXPECT_TRUE(g.flag("open5"));
  EXPECT_EQ(g.frameOf("baseImage/door3"), 3);
}

TEST(Level5Puzzles, ASolvedBoardsEffectStillSetsItsFlagWhenTheRoomIsLeft) {
  Level5 g;
  g.level->flags().set("use10");
  g.zoom(2);
  g.turn("cupk/zpr1", {3, 1, 4, 2});
  ASSERT_TRUE(g.solved("cupk/zpr1"));
  // The room is left before the effect's delay has passed. The flag must be set all the same,
  // since the cupboard is shown open from it on return.
  g.level->gotoAndStop("bg2");
  g.wait(400);
  EXPECT_TRUE(g.flag("open1"));
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "false");
  g.level->gotoAndStop("bg1");
  g.wait(10);
  EXPECT_EQ(g.frameOf("baseImage/cupk"), 30);
}

TEST(Level5Puzzles, EachSwapBoardKeepsItsDealUnderItsOwnNameAndMarksNoChosenTile) {
  struct Case {
    const char* board;
    const char* openedBy;
    int area;
    int pieces;
    const char* dealField;
  };
  const Case cases[] = {{"door1/zpr4", "use1", 8, 9, "genarrt"}, {"door3/zpr5", "pan5", 9, 16, "genarr"}};
  for (const auto& c : cases) {
    Level5 g;
    g.level->flags().set(c.openedBy);
    g.rebuild();
    g.zoom(c.area);
    const std::string board = std::string("@level/baseImage/") + c.board;
    // Written the way get gives a list, with one space between numbers: frames 4, 9 and 1 would
    // read "4 9 1".
    std::string shown;
    for (int k = 1; k <= c.pieces; ++k)
      shown += (k > 1 ? " " : "") + std::to_string(g.frameOf(std::string("baseImage/") + c.board + "/s" + std::to_string(k)));
    EXPECT_EQ(g.get(board + "." + c.dealField), shown) << c.board;
    g.press(std::string(c.board) + "/s2");
    // The field is true while one chosen tile waits for its partner.
    EXPECT_EQ(g.get(board + ".count"), "true") << c.board;
    EXPECT_EQ(g.get(board + "/s2.glow"), "false") << c.board;
    // The deal stays what it was while the tiles move.
    g.press(std::string(c.board) + "/s1");
    EXPECT_EQ(g.get(board + "." + c.dealField), shown) << c.board;
  }
}
