#include "puzzles/level4_puzzles.hpp"

#include "puzzles/dial_row.hpp"
#include "puzzles/puzzle_needs.hpp"
#include "stage/runtime.hpp"

namespace puzzles {

using namespace engine;

namespace {

// The symbol lock of the wall cabinet stays dead until the bracket clock
// runs (use11); its face then shows the four symbols.
const DialRowDesign& zp1() {
  static const DialRowDesign d{
      .pieces = 4,
      .lastFrame = 4,
      .wrapTo = 1,
      .target = {3, 2, 4, 1},
      .outcome = {.needs = {flagSet("use11")}, .delayMs = 300, .effects = {setFlag("open1"), show(inRoom("cup"), 2)}}};
  return d;
}

// Sun and moon shutters; the inside of the pocket watch's lid (item 1)
// shows the order, and the watch must have been opened.
const DialRowDesign& zp2() {
  static const DialRowDesign d{
      .pieces = 5,
      .lastFrame = 2,
      .wrapTo = 1,
      .target = {1, 2, 2, 1, 2},
      .outcome = {.needs = {frameIs(inStrip("stobj1/obj1"), 2)},
                  .delayMs = 300,
                  .effects = {setFlag("open2"), call(LevelOp::FreeFun1), show(inRoom("cup1"), 3)}}};
  return d;
}

// Three pointer dials; the clockmaker's drawing (item 2) shows where each
// points, and it must have been unrolled.
const DialRowDesign& zp3() {
  static const DialRowDesign d{
      .pieces = 3,
      .lastFrame = 5,
      .wrapTo = 1,
      .target = {2, 3, 4},
      .outcome = {.needs = {frameIs(inStrip("stobj2/obj2"), 2)},
                  .delayMs = 300,
                  .effects = {setFlag("open3"), call(LevelOp::FreeFun2), show(inRoom("cup2"), 3)}}};
  return d;
}

}  // namespace

void registerLevel4Puzzles(stage::Runtime& rt) {
  rt.registerClass("zp1", [] { return std::make_shared<DialRow>(zp1()); });
  rt.registerClass("zp2", [] { return std::make_shared<DialRow>(zp2()); });
  rt.registerClass("zp3", [] { return std::make_shared<DialRow>(zp3()); });
}

void addLevel4PuzzleNeeds(engine::AssetNeeds& needs) {
  addNeeds(needs, "zp1", zp1());
  addNeeds(needs, "zp2", zp2());
  addNeeds(needs, "zp3", zp3());
}

}  // namespace puzzles
