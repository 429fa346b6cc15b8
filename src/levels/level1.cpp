/*
 * Puts level 1 together as data for the general `engine::Level`: the control names, the content
 * tables and a few rules written out in place form one static design. Registration binds the
 * `level1` symbol to a level made from that design, and the remaining symbols to the puzzle and
 * exit clip classes. The asset list reads the same design, so a control renamed here is renamed
 * there too.
 */
#include "levels/level1.hpp"

#include "engine/level.hpp"
#include "levels/level1_content.hpp"
#include "levels/level1_exit_clips.hpp"
#include "puzzles/bird_puzzle.hpp"
#include "puzzles/skeleton_puzzle.hpp"
#include "puzzles/skull_puzzle.hpp"
#include "puzzles/snake_puzzle.hpp"
#include "puzzles/star_fish_puzzle.hpp"
#include "stage/runtime.hpp"

namespace levels {

namespace {

// Only for classes built without arguments; the level takes its design and is registered
// separately.
template <class T>
void bind(stage::Runtime& rt, const char* symbol) {
  rt.registerClass(symbol, [] { return std::make_shared<T>(); });
}

}  // namespace

const engine::LevelDesign& level1Design() {
  using namespace level1_content;
  // Built on the first call and kept until the program ends, so references to it stay valid.
  // Several control names are only stems: `_hit` follows a room's label and takes a number, as in
  // `bg1_hit1`, `closeMc` takes an item's number, and `yes_btn` is looked up under `homePanelMc`.
  static const engine::LevelDesign design{
      .number = 1,
      .views = engine::view_stack::Design{
          .controls = {.back = "bck_btn",
                       .home = "homeMc",
                       .pause = "pauseMc",
                       .homePanel = "homePanelMc",
                       .homeYes = "yes_btn",
                       .homeNo = "no_btn",
                       .cover = "stopPanel",
                       .pausePanel = "pause_mc",
                       .mute = "sound_btn/mute",
                       .prevPage = "prevInv",
                       .nextPage = "nextInv",
                       .prevBlocked = "phit",
                       .nextBlocked = "nhit",
                       .itemPanel = "panelMc",
                       .itemPanelClose = "closeMc",
                       .pickup = "thing",
                       .roomHotspot = "_hit",
                       .useHotspot = "clueBox",
                       .homeScreen = "playPage"},
          .flagNames = flagNames(),
          .takenPrefix = "temp",
          .views = views(),
          .rooms = rooms(),
          .viewButtons = viewButtons(),
          // The device turned, the door of the way out opens once its view is up.
          .delayedOpenings = {{.view = "zs18", .flag = "d33", .path = "finalDoor", .delayMs = 400}},
          // The last butterfly leaves the box empty.
          .pickupRules = {{.needs = {"temp12", "temp13", "temp14"}, .sets = "d16", .usesUp = 11}},
          .puzzles = {"snakePuz", "birdPuz", "skeletonPuz", "starFish"},
          .lookRules = lookRules(),
          .containers = containers(),
          .useRules = useRules(),
          .useHotspots = useHotspots(),
          .groupChecks = groupChecks(),
          // The animals of "zs12", turned in the order of the third clue paper.
          .tapOrder = animalOrder(),
          .panelItems = panelItems(),
      },
      .itemCount = 20,
      .strip = {.parent = "inventory", .icon = "obj", .slots = 10},
  };
  return design;
}

void registerLevel1(stage::Runtime& rt) {
  // The design is fetched when a level is made, not at registration.
  rt.registerClass("level1", [] { return std::make_shared<engine::Level>(level1Design()); });
  bind<puzzles::SnakeSwapPuzzle>(rt, "snakeSwapPuz");
  bind<puzzles::BirdPuzzle>(rt, "BirdPuzClass");
  bind<puzzles::SkeletonPuzzle>(rt, "SkeletonPuzClass");
  bind<puzzles::StarFishPuzzle>(rt, "StarFishPuz");
  bind<puzzles::SkullCupboardDoors>(rt, "l1_skull_doors");
  bind<DoorDevice>(rt, "l1_door_device");
  bind<ExitDoor>(rt, "l1_exit_door");
}

}  // namespace levels
