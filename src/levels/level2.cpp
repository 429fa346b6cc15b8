/*
 * Gives the engine level 2 as data: rooms, items, containers and the rules for using an item on a
 * hotspot. A rule starts an animation or shows a frame, sets a use flag and takes the item away;
 * the scene clips read the same flag to find their frame again. Registration ties this design to
 * the level class, its scenes and its puzzles.
 */
#include "levels/level2.hpp"

#include "engine/registry.hpp"
#include "levels/level_template.hpp"
#include "levels/level2_scenes.hpp"
#include "puzzles/level2_puzzles.hpp"
#include "stage/runtime.hpp"

namespace levels {

using namespace engine;

// Areas, items and hotspots are counted from 1: the rezoom's area 3 is the cabinet, and its factor
// 6 equals the third zoom factor of bg1. Hotspot 2 also removes item 2, the scroll, because its
// icon's frame 2 was the condition for turning the key and nothing later needs it. Clip paths and
// flag names here must match those in level2Scenes().
const LevelDesign& level2Design() {
  static const LevelDesign design{
      .number = 2,
      .rooms =
          {
              {.label = "bg1",
               .backButton = "pback_btn",
               .zoomFactors = {7, 5.5, 6, 8, 3, 9, 9, 12, 8, 8.5, 6, 8, 3.5, 5, 6},
               .leadsTo = {{5, "bg2"}},
               .hiddenWhileZoomed = {{1, "diss"}}},  // the vitrine glass over the pyxis
              {.label = "bg2", .backButton = "vback_btn", .zoomFactors = {4, 4}},
          },
      .itemCount = 12,
      .panelCount = 5,
      .containers =
          {
              {1, {.taken = {flagSet("th6")}, .guard = "fr1"}},  // the jar holds the door key
              {4, {.taken = {flagSet("th3")}, .guard = "fr2"}},  // the casket holds the tablet
          },
      .freeFun1 = {.item = 5, .guard = "fr6"},
      .freeFun2 = {.item = 3, .guard = "fr7"},
      // The relief button unlocks the cabinet: the view moves over to it.
      .rezooms = {{.area = 3, .factor = 6, .atEnd = {show(inRoom("cq"), 2)}}},
      .counterStarts = templateCounterStarts(),
      .useRules =
          {
              // The scarab opens the casket in its close-up.
              {.hotspot = 1,
               .items = {9},
               .then = {playFrom(inLevel("panel4/objj"), 2), hide(inLevel("panel4/hitstobj1")), setFlag("use1"),
                        removeSelected(), interstitial()}},
              // The key turns only once the scroll has shown how.
              {.hotspot = 2,
               .items = {6},
               .when = {roomIs("bg2"), frameIs(inStrip("stobj2/obj2"), 2)},
               .then = {playFrom(inRoom("place1"), 2), setFlag("use2"), removeSelected(), removeItem(2)}},
              {.hotspot = 3,
               .items = {12},
               .then = {show(inRoom("place3"), 2), setFlag("use3"), removeSelected(), interstitial()}},
              {.hotspot = 4, .items = {11}, .then = {playFrom(inRoom("place4"), 2), setFlag("use4"), removeSelected()}},
              {.hotspot = 5,
               .items = {8},
               .then = {playFrom(inRoom("place5/loc"), 2), setFlag("use5"), removeSelected()}},
              {.hotspot = 6,
               .items = {7},
               .then = {playFrom(inRoom("place6/loc"), 2), setFlag("use6"), removeSelected()}},
          },
      .endScreen = "levelpage",
      .unlocksNext = true,
  };
  return design;
}

// The design is a function-local static, so it is built in time even if this constructor is its
// first user.
level2::level2() : Level(level2Design()) {}

// Scenes and puzzles are bound through the runtime handed to the callback, and neither lambda
// captures anything, so they hold no reference to rt.
void registerLevel2(stage::Runtime& rt) {
  registerLevelClass(rt, "level2", level2Design, [] { return std::make_shared<level2>(); }, [](stage::Runtime& r) {
    registerScenes(r, level2Scenes());
    puzzles::registerLevel2Puzzles(r);
  });
}

}  // namespace levels
