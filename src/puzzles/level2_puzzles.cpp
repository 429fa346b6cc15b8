/*
 * Describes the four puzzles of level 2 as data and registers a factory for each. The designs are
 * function-local statics, built on first use and kept until the program ends; LinkedDialRows
 * relies on this, as it holds a reference to its design and not a copy. The same designs feed the
 * list of asset needs, so both follow a change made here.
 */
#include "puzzles/level2_puzzles.hpp"

#include "puzzles/linked_dial_rows.hpp"
#include "puzzles/puzzle_needs.hpp"
#include "puzzles/sliding_board.hpp"
#include "puzzles/swap_board.hpp"
#include "stage/runtime.hpp"

namespace puzzles {

using namespace engine;

namespace {

// Both tile boards are dark until the gallery lights are switched on (pan4).
const SwapBoardDesign& zoo1() {
  static const SwapBoardDesign d{
      .pieces = 9,
      .outcome = {.needs = {flagSet("pan4")}, .delayMs = 500, .effects = {setFlag("open1"), show(inRoom("puz"), 2)}}};
  return d;
}

const SwapBoardDesign& zoo2() {
  static const SwapBoardDesign d{
      .pieces = 9,
      .outcome = {.needs = {flagSet("pan4")}, .delayMs = 500, .effects = {setFlag("open2"), show(inRoom("place3"), 3)}}};
  return d;
}

// row("ss") gives ss1 to ss5.
std::vector<std::string> row(const std::string& prefix) {
  std::vector<std::string> names;
  for (int i = 1; i <= 5; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

// The first dial of each row must match the painted shard (item 5), and the
// shard must have been looked at.
const DialRowsDesign& zoo3() {
  // From the blank frame 1, ss1 needs three presses of its button, sss1 four and ssss1 two. The
  // other twelve dials turn along but are not compared. Past frame 6 a dial returns to 2, so a
  // full turn takes five presses.
  static const DialRowsDesign d{
      .rows = {row("ss"), row("sss"), row("ssss")},
      .lastFrame = 6,
      .wrapTo = 2,
      .target = {{"ss1", 4}, {"sss1", 5}, {"ssss1", 3}},
      .outcome = {.needs = {frameIs(inStrip("stobj5/obj5"), 2)},
                  .delayMs = 500,
                  .effects = {setFlag("open3"), call(LevelOp::FreeFun1), show(inRoom("puz2"), 2)}}};
  return d;
}

// Tokens on a branching board; the tablet (item 3) shows where each goes.
const SlidingBoardDesign& zoo4() {
  // Each link between places is written at both ends: the third list names 17, and the seventeenth
  // names 3. Change both together. Start and target carry the same numbers 2 to 7; number 2 goes
  // from place 5 to place 2, by way of 8.
  static const SlidingBoardDesign d{
      .board = "puz",
      .places = 18,
      .start = {{5, 2}, {10, 3}, {12, 4}, {4, 5}, {16, 6}, {18, 7}},
      .neighbours = {{14, 15, 16, 17}, {8, 9, 10, 11}, {17}, {14}, {8}, {11}, {8}, {2, 5, 7}, {2},
                     {2}, {2, 6, 12, 14}, {11}, {14}, {4, 11, 13, 1}, {1}, {1}, {1, 3, 18}, {17}},
      .target = {{1, 3}, {2, 2}, {3, 6}, {4, 7}, {5, 4}, {6, 5}},
      .outcome = {.needs = {frameIs(inStrip("stobj3/obj3"), 2)},
                  .delayMs = 300,
                  .effects = {setFlag("open5"), call(LevelOp::FreeFun2), show(inRoom("box"), 2)},
                  .keepsHandCursor = true}};
  return d;
}

}  // namespace

// Each factory call makes a new, unsolved puzzle on the shared design.
void registerLevel2Puzzles(stage::Runtime& rt) {
  rt.registerClass("zoo1", [] { return std::make_shared<SwapBoard>(zoo1()); });
  rt.registerClass("zoo2", [] { return std::make_shared<SwapBoard>(zoo2()); });
  rt.registerClass("zoo3", [] { return std::make_shared<LinkedDialRows>(zoo3()); });
  rt.registerClass("zoo4", [] { return std::make_shared<SlidingBoard>(zoo4()); });
}

}  // namespace puzzles

namespace puzzles {

// The names repeat those registered above, so a rename belongs in both places.
void addLevel2PuzzleNeeds(engine::AssetNeeds& needs) {
  addNeeds(needs, "zoo1", zoo1());
  addNeeds(needs, "zoo2", zoo2());
  addNeeds(needs, "zoo3", zoo3());
  addNeeds(needs, "zoo4", zoo4());
}

}  // namespace puzzles
