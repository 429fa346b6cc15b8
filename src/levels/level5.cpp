#include "levels/level5.hpp"

#include "engine/registry.hpp"
#include "levels/level_template.hpp"
#include "levels/level5_scenes.hpp"
#include "puzzles/level5_puzzles.hpp"
#include "stage/runtime.hpp"

namespace levels {

using namespace engine;

namespace {

// Every rule names its room: the hall and the vestibule share no hotspot, and
// a rule fired from the wrong room would act on a clip that is not there.
UseRule hall(int hotspot, int item, Actions then) {
  return {.hotspot = hotspot, .items = {item}, .when = {roomIs("bg1")}, .then = std::move(then)};
}

UseRule vestibule(int hotspot, int item, Actions then) {
  return {.hotspot = hotspot, .items = {item}, .when = {roomIs("bg2")}, .then = std::move(then)};
}

}  // namespace

const LevelDesign& level5Design() {
  static const LevelDesign design{
      .number = 5,
      .rooms =
          {
              {.label = "bg1",
               .backButton = "pback_btn",
               .zoomFactors = {2.5, 4, 5, 2.7, 4, 3, 9, 12, 11, 11, 12, 11},
               .leadsTo = {{4, "bg2"}}},
              {.label = "bg2", .backButton = "vback_btn", .zoomFactors = {2, 8, 8, 8, 8, 3, 3}},
          },
      .itemCount = 13,
      .panelCount = 3,
      .containers = {{3, {.taken = {flagSet("th4")}, .guard = "fr1"}}},  // the pouch holds the token
      .freeFun1 = {.item = 1, .guard = "fr2"},
      .freeFun2 = {.item = 2, .guard = "fr7"},
      // The winch lifts the safe's grille, the lever rolls the shutter up: each
      // time the view moves over to what opened.
      .rezooms =
          {
              {.area = 8, .factor = 12, .atEnd = {show(inRoom("door1"), 2)}},
              {.area = 9, .factor = 11, .atEnd = {show(inRoom("door3"), 2)}},
          },
      .counterStarts = templateCounterStarts(),
      .useRules =
          {
              hall(1, 11, {playFrom(inRoom("place1"), 2), setFlag("use1"), removeSelected(), interstitial()}),
              hall(2, 13, {show(inRoom("place2"), 2), setFlag("use2"), removeSelected()}),
              hall(3, 12, {playFrom(inRoom("place3"), 2), setFlag("use3"), removeSelected(), interstitial()}),
              hall(4, 7, {playOn(inRoom("place4")), setFlag("use4"), removeSelected()}),
              hall(5, 8, {playOn(inRoom("place4")), setFlag("use5"), removeSelected()}),
              hall(6, 4, {playFrom(inRoom("place6"), 2), setFlag("use6"), removeSelected()}),
              vestibule(7, 10,
                        {playFrom(inRoom("place7/locj"), 2), setFlag("use7"), removeSelected(), hideButton("vback_btn")}),
              vestibule(8, 6, {playFrom(inRoom("place8/locj"), 2), setFlag("use8"), removeSelected(), interstitial()}),
              vestibule(9, 9, {playFrom(inRoom("place8/locj"), 2), setFlag("use9"), removeSelected()}),
              vestibule(10, 5, {playFrom(inRoom("place8/mon"), 2), setFlag("use10"), removeSelected()}),
          },
      .endScreen = "escapepage",
      .unlocksNext = false,  // the last wing opens nothing
  };
  return design;
}

level5::level5() : Level(level5Design()) {}

void registerLevel5(stage::Runtime& rt) {
  registerLevelClass(rt, "level5", level5Design, [] { return std::make_shared<level5>(); }, [](stage::Runtime& r) {
    registerScenes(r, level5Scenes());
    puzzles::registerLevel5Puzzles(r);
  });
}

}  // namespace levels
