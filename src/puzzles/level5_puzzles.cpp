#include "puzzles/level5_puzzles.hpp"

#include "puzzles/dial_row.hpp"
#include "puzzles/puzzle_needs.hpp"
#include "puzzles/swap_board.hpp"
#include "stage/runtime.hpp"

namespace puzzles {

using namespace engine;

namespace {

// The cupboard's switches: frame 1 is a blank start, then circle, triangle,
// square and star. The monitor shows the order once the cassette has run.
const DialRowDesign& zpr1() {
  static const DialRowDesign d{
      .pieces = 4,
      .lastFrame = 5,
      .wrapTo = 2,
      .target = {4, 2, 5, 3},
      .outcome = {.needs = {flagSet("use10")},
                  .delayMs = 300,
                  .effects = {setFlag("open1"), playFrom(inRoom("cupk"), 2)}}};
  return d;
}

// The chest's number wheels: blank, then 1 to 9; the notebook (item 1) holds
// the number and must have been read.
const DialRowDesign& zpr2() {
  static const DialRowDesign d{
      .pieces = 4,
      .lastFrame = 10,
      .wrapTo = 2,
      .target = {9, 7, 10, 6},
      .outcome = {.needs = {frameIs(inStrip("stobj1/obj1"), 2)},
                  .delayMs = 300,
                  .effects = {setFlag("open2"), call(LevelOp::FreeFun1), show(inRoom("cupk1"), 2)}}};
  return d;
}

// The cabinet's arrow dials: up, right, down, left; the letter (item 2) shows
// where they point and must have been opened.
const DialRowDesign& zpr3() {
  static const DialRowDesign d{
      .pieces = 4,
      .lastFrame = 4,
      .wrapTo = 1,
      .target = {2, 3, 4, 3},
      .outcome = {.needs = {frameIs(inStrip("stobj2/obj2"), 2)},
                  .delayMs = 300,
                  .effects = {setFlag("open3"), call(LevelOp::FreeFun2), show(inRoom("cupk2"), 2)}}};
  return d;
}

// The safe's picture: its tiles are numbered in another order than their
// places, and the board is dark until the vestibule's three switches are on.
const SwapBoardDesign& zpr4() {
  static const SwapBoardDesign d{
      .pieces = 9,
      .target = {2, 5, 1, 4, 6, 7, 9, 8, 3},
      .startField = "genarrt",
      .outcome = {.needs = {flagSet("pan10"), flagSet("pan11"), flagSet("pan12")},
                  .delayMs = 500,
                  .effects = {setFlag("open4"), show(inRoom("door1"), 3)}}};
  return d;
}

const SwapBoardDesign& zpr5() {
  static const SwapBoardDesign d{
      .pieces = 16, .outcome = {.delayMs = 500, .effects = {setFlag("open5"), show(inRoom("door3"), 3)}}};
  return d;
}

}  // namespace

void registerLevel5Puzzles(stage::Runtime& rt) {
  rt.registerClass("zpr1", [] { return std::make_shared<DialRow>(zpr1()); });
  rt.registerClass("zpr2", [] { return std::make_shared<DialRow>(zpr2()); });
  rt.registerClass("zpr3", [] { return std::make_shared<DialRow>(zpr3()); });
  rt.registerClass("zpr4", [] { return std::make_shared<SwapBoard>(zpr4()); });
  rt.registerClass("zpr5", [] { return std::make_shared<SwapBoard>(zpr5()); });
}

void addLevel5PuzzleNeeds(engine::AssetNeeds& needs) {
  addNeeds(needs, "zpr1", zpr1());
  addNeeds(needs, "zpr2", zpr2());
  addNeeds(needs, "zpr3", zpr3());
  addNeeds(needs, "zpr4", zpr4());
  addNeeds(needs, "zpr5", zpr5());
}

}  // namespace puzzles
