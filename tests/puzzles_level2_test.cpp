/*
 * Plays the tile boards, dial rows and sliding board of level 2 through taps, and checks when each
 * is won and what the win changes. A puzzle looks for its win when a piece is tapped, so tests
 * that set frames or read a clue directly must tap once more. A win counts one interstitial at
 * once; the flag, the opened picture and the loss of the clue item follow after a delay on the
 * game's clock. Pieces are tapped after the zoom to their area has been waited out.
 */
#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "levels/level2.hpp"
#include "puzzles/puzzle.hpp"

using engine_testing::LevelGame;

namespace {

struct Level2 : LevelGame {
  Level2() : LevelGame(engine_testing::gameLibrary(), levels::registerLevel2, "level2") {}
  void zoom(int area) {
    level->phitfun(area);
    wait(1000);
  }
  // Puts the item's picture on frame 2, which the puzzles take as having been read, without going
  // through its panel.
  void examine(int item) { level->find("storagedevice/stobj" + std::to_string(item) + "/obj" + std::to_string(item))->gotoAndStop(2); }
  // A missed tap ends this helper but not the test: the remaining taps are skipped and the test
  // goes on with a failure recorded.
  void press(const std::string& piece, int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(tap("@level/baseImage/" + piece)) << piece;
  }
  // False also covers a clip that is not a puzzle, so a "not solved" check carries weight where a
  // later one on the same path gives true.
  bool solved(const std::string& puzzle) {
    auto p = std::dynamic_pointer_cast<puzzles::Puzzle>(at("baseImage/" + puzzle));
    return p && p->solved();
  }
  // Tile k gets frame k. Setting frames runs no check, so a tap must follow before the board can
  // win.
  void arrange(const std::string& board) {
    for (int k = 1; k <= 9; ++k) at("baseImage/" + board + "/s" + std::to_string(k))->gotoAndStop(k);
  }
};

}  // namespace

TEST(Level2TileBoards, DealFromTheRuntimesGeneratorAndSwapOnTheSecondTap) {
  Level2 g;
  g.zoom(9);
  std::vector<int> dealt;
  for (int k = 1; k <= 9; ++k) dealt.push_back(g.frameOf("baseImage/puz/zoo1/s" + std::to_string(k)));
  Level2 again;
  // This second game is not zoomed in: the tiles are dealt along with the room, and a new game
  // repeats the same deal.
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(again.frameOf("baseImage/puz/zoo1/s" + std::to_string(k)), dealt[k - 1]);
  std::vector<int> sorted = dealt;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

  g.press("puz/zoo1/s2");
  EXPECT_EQ(g.frameOf("baseImage/puz/zoo1/s2"), dealt[1]);  // a first tap moves nothing
  EXPECT_EQ(g.get("@level/baseImage/puz/zoo1/s2.glow"), "false");  // and marks nothing
  g.press("puz/zoo1/s7");
  // The vector counts from 0 and the tiles from 1, so s2 now shows dealt[6], the former face of
  // s7, and s7 shows dealt[1].
  EXPECT_EQ(g.frameOf("baseImage/puz/zoo1/s2"), dealt[6]);
  EXPECT_EQ(g.frameOf("baseImage/puz/zoo1/s7"), dealt[1]);
  g.press("puz/zoo1/s4", 2);  // the same tile twice changes nothing
  EXPECT_EQ(g.frameOf("baseImage/puz/zoo1/s4"), dealt[3]);
}

TEST(Level2TileBoards, InOrderTheyWaitForTheLightsThenOpenAfterTheirDelay) {
  struct Case {
    const char* board;
    const char* holder;
    int area;
    const char* flag;
    int openedFrame;
  };
  const Case cases[] = {{"puz/zoo1", "puz", 9, "open1", 2}, {"place3/zoo2", "place3", 11, "open2", 3}};
  for (const auto& c : cases) {
    Level2 g;
    if (std::string(c.holder) == "place3") g.at("baseImage/place3")->gotoAndStop(2);  // the ankh key was used
    g.zoom(c.area);
    g.arrange(c.board);
    g.press(std::string(c.board) + "/s1", 2);  // a pair on one tile swaps nothing
    EXPECT_FALSE(g.solved(c.board)) << c.board << ": in order, but the gallery is dark";
    g.level->flags().set("pan4");
    g.press(std::string(c.board) + "/s5");  // the next tap, a first one, completes it
    EXPECT_TRUE(g.solved(c.board)) << c.board;
    EXPECT_EQ(g.host->interstitials, 1) << c.board;
    EXPECT_FALSE(g.flag(c.flag)) << c.board;
    // Taps before the delay has passed do nothing.
    g.wait(100);
    g.press(std::string(c.board) + "/s5");
    g.press(std::string(c.board) + "/s9");
    EXPECT_EQ(g.frameOf("baseImage/" + std::string(c.board) + "/s9"), 9) << c.board;
    EXPECT_EQ(g.get("@level/baseImage/" + std::string(c.board) + "/s9.hand"), "false") << c.board;
    EXPECT_EQ(g.host->interstitials, 1) << c.board;
    // With the 100 already waited this makes 499, one short of the delay of 500.
    g.wait(399);
    EXPECT_FALSE(g.flag(c.flag)) << c.board;
    g.wait(1);
    EXPECT_TRUE(g.flag(c.flag)) << c.board;
    EXPECT_EQ(g.frameOf(std::string("baseImage/") + c.holder), c.openedFrame) << c.board;
  }
}

TEST(Level2DialRows, EachButtonTurnsItsRowAndTheShardMustHaveBeenRead) {
  Level2 g;
  g.take({5});
  g.zoom(8);
  g.press("puz2/zoo3/s1", 3);
  g.press("puz2/zoo3/s2", 4);
  g.press("puz2/zoo3/s3", 2);
  // The dials start at 1 and a press moves all five of its row by one, so 3, 4 and 2 presses give
  // 4, 5 and 3.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(g.frameOf("baseImage/puz2/zoo3/ss" + std::to_string(i)), 4) << i;
    EXPECT_EQ(g.frameOf("baseImage/puz2/zoo3/sss" + std::to_string(i)), 5) << i;
    EXPECT_EQ(g.frameOf("baseImage/puz2/zoo3/ssss" + std::to_string(i)), 3) << i;
  }
  EXPECT_FALSE(g.solved("puz2/zoo3"));  // set right, but the shard is still dusty
  g.examine(5);
  // From 4 these presses go 5, 6, 2, 3. Frame 1 is no part of the turn, so a full one takes five
  // presses, and the fifth, below, returns to 4 and wins.
  g.press("puz2/zoo3/s1", 4);  // past frame 6 a dial comes back to 2
  EXPECT_EQ(g.frameOf("baseImage/puz2/zoo3/ss1"), 3);
  EXPECT_FALSE(g.solved("puz2/zoo3"));
  g.press("puz2/zoo3/s1");
  EXPECT_TRUE(g.solved("puz2/zoo3"));
  EXPECT_EQ(g.host->interstitials, 1);
  g.wait(500);
  EXPECT_TRUE(g.flag("open3"));
  EXPECT_TRUE(g.flag("fr6"));
  EXPECT_EQ(g.slotOf(5), 0);
  EXPECT_EQ(g.frameOf("baseImage/puz2"), 2);
}

namespace {
// Pairs of from and to, in an order that leaves each target empty when its turn comes. Token 5,
// for one, goes from place 4 over 14 and 11 to 6. At the end places 1 to 6 show 3, 2, 6, 7, 4 and
// 5, and the others are empty.
const std::vector<std::pair<int, int>> kSolution{{4, 14}, {5, 8},  {8, 2},   {2, 9},   {10, 2}, {14, 11},
                                                 {11, 6}, {2, 11}, {16, 1},  {1, 17},  {17, 3}, {18, 17},
                                                 {17, 1}, {1, 14}, {14, 4},  {11, 14}, {12, 11}, {11, 2},
                                                 {2, 8},  {8, 5},  {9, 2},   {14, 1}};
std::string place(int k) { return "box/zoo4/puz/s" + std::to_string(k); }
}  // namespace

TEST(Level2SlidingBoard, ATokenMovesOnlyAlongALineIntoAnEmptyPlace) {
  Level2 g;
  g.zoom(10);
  auto frames = [&] {
    std::vector<int> f;
    for (int k = 1; k <= 18; ++k) f.push_back(g.frameOf("baseImage/" + place(k)));
    return f;
  };
  const auto start = frames();
  EXPECT_EQ(start, (std::vector<int>{1, 1, 1, 5, 2, 1, 1, 1, 1, 3, 1, 4, 1, 1, 1, 6, 1, 7}));
  const std::pair<int, int> refused[] = {
      {5, 10},  // onto another token
      {16, 2},  // not joined by a line
      {8, 5},   // an empty place first: nothing to move
      {14, 13}, // empty onto empty
  };
  for (auto [from, to] : refused) {
    g.press(place(from));
    EXPECT_EQ(g.get("@level/baseImage/" + place(from) + ".glow"), "true");
    g.press(place(to));
    // The second tap drops the choice even when the move is refused, so the next pair starts
    // afresh.
    EXPECT_EQ(g.get("@level/baseImage/" + place(from) + ".glow"), "false");
    EXPECT_EQ(frames(), start) << from << " to " << to;
  }
  g.press(place(4));
  g.press(place(14));
  EXPECT_EQ(g.frameOf("baseImage/" + place(4)), 1);
  EXPECT_EQ(g.frameOf("baseImage/" + place(14)), 5);
}

TEST(Level2SlidingBoard, SolvedOnlyOnceTheTabletHasBeenReadAndThenIgnoresTaps) {
  Level2 g;
  g.take({3});
  g.zoom(10);
  for (auto [from, to] : kSolution) {
    g.press(place(from));
    g.press(place(to));
  }
  EXPECT_FALSE(g.solved("box/zoo4"));
  g.examine(3);
  g.press(place(1));
  g.press(place(2));  // a refused move still runs the check
  EXPECT_TRUE(g.solved("box/zoo4"));
  EXPECT_EQ(g.host->interstitials, 1);
  EXPECT_EQ(g.get("@level/baseImage/" + place(5) + ".hand"), "true");
  // On an unsolved board this pair would be a legal move, as 5 and 8 are joined and 8 is empty.
  g.press(place(5));
  g.press(place(8));
  EXPECT_EQ(g.frameOf("baseImage/" + place(5)), 4);
  g.wait(299);
  EXPECT_FALSE(g.flag("open5"));
  g.wait(1);
  EXPECT_TRUE(g.flag("open5"));
  EXPECT_TRUE(g.flag("fr7"));
  EXPECT_EQ(g.slotOf(3), 0);
  EXPECT_EQ(g.frameOf("baseImage/box"), 2);
}

TEST(Level2Puzzles, LeavingTheRoomDealsANewBoardAndResetsTheDials) {
  Level2 g;
  g.zoom(8);
  g.press("puz2/zoo3/s1", 2);
  std::vector<int> before;
  for (int k = 1; k <= 9; ++k) before.push_back(g.frameOf("baseImage/puz/zoo1/s" + std::to_string(k)));
  g.level->gotoAndStop("bg2");
  g.level->gotoAndStop("bg1");
  EXPECT_EQ(g.frameOf("baseImage/puz2/zoo3/ss1"), 1);
  std::vector<int> after;
  for (int k = 1; k <= 9; ++k) after.push_back(g.frameOf("baseImage/puz/zoo1/s" + std::to_string(k)));
  // A new game repeats its deals, so this comparison does not turn on chance from one test run to
  // the next.
  EXPECT_NE(before, after);
}
