#include "levels/level3.hpp"

#include <string>

#include "engine/registry.hpp"
#include "levels/level_template.hpp"
#include "levels/level3_scenes.hpp"
#include "puzzles/level3_puzzles.hpp"
#include "stage/runtime.hpp"

namespace levels {

using namespace engine;

namespace {

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// Every rack slot filled: the drawer of the painter's box opens a moment later.
Conditions rackFull() {
  Conditions all;
  for (int hotspot = 16; hotspot <= 21; ++hotspot) all.push_back(flagSet(numbered("use", hotspot)));
  return all;
}

// A tube goes into rack slot k; the slot shows which one and remembers it.
Actions intoRack(int k, int item) {
  const int frame = item - 9;
  return {show(inRoom(numbered("place16/place16/ra", k)), frame),
          hide(inRoom(numbered("place16/place16/hitstobj", 15 + k))),
          setCount(numbered("kk", k), frame),
          setFlag(numbered("use", 15 + k)),
          removeSelected(),
          onlyIf(rackFull(), {interstitial(), after(300, {show(inRoom("place16/place16"), 2)})})};
}

// The paint pot is used on the four boxes' emblems; its icon counts the doses.
Actions paintBox(int k, int) {
  return {show(inRoom(numbered("place8/bd", k)), 4), setFlag(numbered("use", 8 + k)), nextFrame(inStrip("stobj9")),
          onlyIf({frameIs(inStrip("stobj9"), 5)}, {removeSelected()})};
}

}  // namespace

const LevelDesign& level3Design() {
  static const LevelDesign design{
      .number = 3,
      .rooms =
          {
              {.label = "bg1",
               .backButton = "pback_btn",
               .zoomFactors = {25, 9, 6, 8, 3, 9, 9, 12, 8, 4, 4, 8, 7, 5},
               .leadsTo = {{5, "bg2"}, {10, "bg2"}}},
              {.label = "bg2",
               .backButton = "vback_btn",
               .zoomFactors = {5, 6, 8, 5, 5, 2},
               // The small door is open for good: nothing more to look at there.
               .areaHiddenWhen = {{3, {flagSet("open2")}}},
               .heldAfterZoomOutWhen = {flagSet("pv7")}},
          },
      .itemCount = 19,
      .panelCount = 4,
      .containers =
          {
              {1, {.taken = {flagSet("th5")}, .guard = "fr1"}},                   // the nested box holds the winding key
              {2, {.taken = {flagSet("th6"), flagSet("th7")}, .guard = "fr2"}},  // the case holds both gems
              {4, {.taken = {flagSet("th8")}, .guard = "fr3"}},                   // the portfolio holds the chisel
          },
      .freeFun1 = {.item = 3, .guard = "fr6"},
      // The mask counts the gems that have gone in with the template's exit counter.
      .counterStarts = templateCounterStarts(),
      // Every row names the room its hotspot stands in: a press on it can come from nowhere else.
      .useRules = join({
          {
              {.hotspot = 1,
               .items = {10},
               .when = {roomIs("bg1")},
               .then = {playFrom(inRoom("place1/loc"), 2), setFlag("use1"), removeSelected(), interstitial()}},
              {.hotspot = 2, .items = {17, 18}, .when = {roomIs("bg1")}, .then = {playFrom(inRoom("place2"), 2), setFlag("use2"), removeSelected()}},
              {.hotspot = 3, .items = {17, 18}, .when = {roomIs("bg1")}, .then = {show(inRoom("place3"), 2), setFlag("use3"), removeSelected()}},
              {.hotspot = 4,
               .items = {19},
               .when = {roomIs("bg1")},
               .then = {playFrom(inRoom("place3/place4"), 2), setFlag("use4"), removeSelected()}},
              // The mask takes one gem at a time; the second opens the door.
              {.hotspot = 5,
               .items = {6, 7},
               .when = {roomIs("bg2")},
               .then = {nextFrame(inRoom("place5/place5")), count("kk7"), removeSelected(),
                        onlyIf({countIs("kk7", 2)},
                               {setFlag("pv7"), call(LevelOp::ZoomOutSide), show(inRoom("place5"), 2), interstitial()})}},
              {.hotspot = 7,
               .items = {8},
               .when = {roomIs("bg1")},
               .then = {playFrom(inRoom("place7/place7"), 2), setFlag("use7"), removeSelected()}},
              {.hotspot = 8,
               .items = {5},
               .when = {roomIs("bg1")},
               .then = {playFrom(inRoom("place8/place8"), 2), setFlag("use8"), removeSelected()}},
          },
          ruleSet({9, 10, 11, 12}, {9}, {roomIs("bg1")}, paintBox),
          ruleSet({16, 17, 18, 19, 20, 21}, {11, 12, 13, 14, 15, 16}, {roomIs("bg2")}, intoRack),
      }),
      .endScreen = "levelpage",
      .unlocksNext = true,
  };
  return design;
}

level3::level3() : Level(level3Design()) {}

void registerLevel3(stage::Runtime& rt) {
  registerLevelClass(rt, "level3", level3Design, [] { return std::make_shared<level3>(); }, [](stage::Runtime& r) {
    registerScenes(r, level3Scenes());
    puzzles::registerLevel3Puzzles(r);
  });
}

}  // namespace levels
