#include "levels/level4.hpp"

#include <string>

#include "engine/registry.hpp"
#include "levels/level_template.hpp"
#include "levels/level4_scenes.hpp"
#include "puzzles/level4_puzzles.hpp"
#include "stage/runtime.hpp"

namespace levels {

using namespace engine;

namespace {

std::string n(const char* prefix, int k) { return prefix + std::to_string(k); }

// The wheel that items 5 to 8 put on the movement, as the close-up and the
// icon name it.
std::string movementWheel(int item) {
  switch (item) {
    case 5: return "copper_wheel";
    case 6: return "brass_wheel";
    case 7: return "steel_wheel";
    default: return "star_wheel";
  }
}

// The nest opens once all three eggs sit in their cups.
Action nestTest() {
  return onlyIf({flagSet("use3"), flagSet("use4"), flagSet("use5")},
                {after(300, {show(inRoom("place3"), 3), interstitial()})});
}

// The weight cupboard turns its lock face once all three weights hang.
Action cupboardTest() {
  return onlyIf({flagSet("use12"), flagSet("use13"), flagSet("use14")},
                {after(300, {show(inRoom("cup2"), 2), interstitial()})});
}

// Each egg fits only the cup painted like it: egg k (item 11 + k) on hotspot 2 + k.
UseRule egg(int k) {
  return {.hotspot = 2 + k,
          .items = {11 + k},
          .when = {roomIs("bg2")},
          .then = {show(inRoom(n("place3/egg", k)), 2), setFlag(n("use", 2 + k)), nestTest(), removeSelected()}};
}

}  // namespace

const LevelDesign& level4Design() {
  static const LevelDesign design{
      .number = 4,
      .rooms =
          {
              {.label = "bg1",
               .backButton = "pback_btn",
               .zoomFactors = {3, 6, 7, 8, 9, 9, 8, 12, 2, 5, 2, 2},
               .leadsTo = {{9, "bg3"}, {11, "bg2"}},
               .hiddenWhileZoomed = {{1, "diss"}}},  // the vitrine's glass door
              {.label = "bg2", .backButton = "vback_btn", .zoomFactors = {1.5, 1.5, 3, 3}},
              {.label = "bg3", .backButton = "vback_btn1", .setUpOnEntry = false},
          },
      .itemCount = 20,
      .panelCount = 3,
      .containers = {{3, {.taken = {flagSet("th9")}, .guard = "fr1"}}},  // the movement hides the sun disc
      .freeFun1 = {.item = 1, .guard = "fr2"},
      .freeFun2 = {.item = 2, .guard = "fr7"},
      .rezooms = {{}},  // the plain end of a zoom-out
      .counterStarts = templateCounterStarts(),
      .useRules = join({
          // Four wheels on the four arbors of the movement, in any order; each
          // shows on its own arbor, in the close-up and on the item's icon.
          ruleSet({1}, {5, 6, 7, 8}, {},
                  [](int, int item) {
                    std::string wheel = movementWheel(item);
                    return Actions{nextFrame(inLevel("panel3/objj")), reveal(inLevel("panel3/objj/" + wheel)),
                                   reveal(inStrip("stobj3/" + wheel)),
                                   onlyIf({frameIs(inLevel("panel3/objj"), 5)},
                                          {hide(inLevel("panel3/hitstobj1")), interstitial()}),
                                   removeSelected()};
                  }),
          {
              {.hotspot = 2,
               .items = {11},
               .when = {roomIs("bg2")},
               .then = {playFrom(inRoom("place2"), 2), setFlag("use2"), removeSelected()}},
              egg(1),
              egg(2),
              egg(3),
              {.hotspot = 6,
               .items = {20},
               .when = {roomIs("bg3")},
               .then = {playFrom(inRoom("place6"), 2), setFlag("use6"), hideButton("vback_btn1"), interstitial(),
                        removeSelected()}},
              // The case key: the glass door swings, the view steps back and the drawer springs.
              {.hotspot = 7,
               .items = {19},
               .when = {roomIs("bg1")},
               .then = {show(inRoom("diss"), 2), rezoom(1), after(400, {show(inRoom("box"), 2)}),
                        setFlag("use7"), removeSelected()}},
              {.hotspot = 8,
               .items = {10},
               .when = {roomIs("bg1")},
               .then = {playFrom(inRoom("place8/locj"), 2), setFlag("use8"), removeSelected()}},
              {.hotspot = 9,
               .items = {18},
               .when = {roomIs("bg1")},
               .then = {playFrom(inRoom("place9"), 2), setFlag("use9"), removeSelected()}},
              {.hotspot = 10,
               .items = {9},
               .when = {roomIs("bg1")},
               .then = {show(inRoom("place9"), 20), setFlag("use10"), removeSelected()}},
              {.hotspot = 11,
               .items = {4},
               .when = {roomIs("bg1")},
               .then = {playFrom(inRoom("place11"), 2), setFlag("use11"), removeSelected()}},
          },
          // Any weight hangs in any of the three slots.
          ruleSet({12, 13, 14}, {15, 16, 17}, {roomIs("bg2")},
                  [](int k, int) {
                    return Actions{hide(inRoom(n("cup2/hitstobj", 11 + k))), setAlpha(inRoom(n("cup2/bt", k)), 1),
                                   setFlag(n("use", 11 + k)), cupboardTest(), removeSelected()};
                  }),
      }),
      .endScreen = "levelpage",
      .unlocksNext = true,
  };
  return design;
}

level4::level4() : Level(level4Design()) {}

void registerLevel4(stage::Runtime& rt) {
  registerLevelClass(rt, "level4", level4Design, [] { return std::make_shared<level4>(); }, [](stage::Runtime& r) {
    registerScenes(r, level4Scenes());
    puzzles::registerLevel4Puzzles(r);
  });
}

}  // namespace levels
