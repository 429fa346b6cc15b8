#include "puzzles/level3_puzzles.hpp"

#include "puzzles/button_sequence.hpp"
#include "puzzles/dial_row.hpp"
#include "puzzles/puzzle_needs.hpp"
#include "puzzles/swap_board.hpp"
#include "stage/runtime.hpp"

namespace puzzles {

using namespace engine;

namespace {

// The case's lock: the plaque the chisel frees in the niche shows its dials.
const DialRowDesign& zos1() {
  static const DialRowDesign d{
      .pieces = 3,
      .lastFrame = 3,
      .wrapTo = 1,
      .target = {3, 2, 1},
      .wireDelayMs = 100,
      .outcome = {.needs = {flagSet("use7")}, .delayMs = 300, .effects = {show(inLevel("panel2/objj"), 2)}}};
  return d;
}

// The harbour painting on the safe, once the rolled canvas has shown it whole.
const SwapBoardDesign& zos2() {
  static const SwapBoardDesign d{
      .pieces = 9,
      .outcome = {.needs = {frameIs(inStrip("stobj3/obj3"), 2)},
                  .delayMs = 500,
                  .effects = {setFlag("open1"), call(LevelOp::FreeFun1), show(inRoom("cup"), 2)}}};
  return d;
}

// The cabinet's small door: the lantern projects its dials.
const DialRowDesign& zos3() {
  static const DialRowDesign d{
      .pieces = 4,
      .lastFrame = 4,
      .wrapTo = 1,
      .target = {4, 1, 2, 3},
      .wireDelayMs = 100,
      .outcome = {.needs = {flagSet("pan3"), flagSet("use1")},
                  .delayMs = 300,
                  .immediate = {call(LevelOp::ZoomOutSide)},
                  .effects = {setFlag("open2"), show(inRoom("place16/cup"), 2)}}};
  return d;
}

// The cabinet's right door: each box on the stand shows one of its dials.
const DialRowDesign& zos4() {
  static const DialRowDesign d{
      .pieces = 4,
      .lastFrame = 4,
      .wrapTo = 1,
      .target = {1, 4, 2, 3},
      .wireDelayMs = 100,
      .outcome = {.needs = {flagSet("pv1"), flagSet("pv2"), flagSet("pv3"), flagSet("pv4")},
                  .delayMs = 300,
                  .effects = {setFlag("open3"), show(inRoom("place16/cup1"), 2)}}};
  return d;
}

// The button safe: the great painting shows each button and how often it is
// pressed. Button 1 takes nothing until the cabinet's small door is open.
const ButtonSequenceDesign& zos5() {
  static const ButtonSequenceDesign d{
      .pieces = 9,
      .steps = [] {
        std::vector<SequenceStep> all = presses(1, 4, {flagSet("open2")});
        const int counts[] = {5, 3, 4, 2, 3, 4, 3, 1};
        for (int b = 2; b <= 9; ++b) {
          auto more = presses(b, counts[b - 2]);
          all.insert(all.end(), more.begin(), more.end());
        }
        return all;
      }(),
      .wireDelayMs = 100,
      .outcome = {.delayMs = 300, .effects = {setFlag("open4"), show(inRoom("cup2"), 2)}}};
  return d;
}

}  // namespace

void registerLevel3Puzzles(stage::Runtime& rt) {
  rt.registerClass("zos1", [] { return std::make_shared<DialRow>(zos1()); });
  rt.registerClass("zos2", [] { return std::make_shared<SwapBoard>(zos2()); });
  rt.registerClass("zos3", [] { return std::make_shared<DialRow>(zos3()); });
  rt.registerClass("zos4", [] { return std::make_shared<DialRow>(zos4()); });
  rt.registerClass("zos5", [] { return std::make_shared<ButtonSequence>(zos5()); });
}

void addLevel3PuzzleNeeds(engine::AssetNeeds& needs) {
  addNeeds(needs, "zos1", zos1());
  addNeeds(needs, "zos2", zos2());
  addNeeds(needs, "zos3", zos3());
  addNeeds(needs, "zos4", zos4());
  addNeeds(needs, "zos5", zos5());
}

}  // namespace puzzles
