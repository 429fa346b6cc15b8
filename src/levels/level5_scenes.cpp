#include "levels/level5_scenes.hpp"

#include <string>
#include <vector>

#include "engine/scene_forms.hpp"

namespace levels {

using namespace engine;

namespace {

// A result holder whose board (a puzzle) stands on frame 2 and whose frame 3,
// shown by the puzzle's success, holds a pick-up.
SceneDesign twoStepHolder(const std::string& first, const std::string& second, const std::string& pickup) {
  return {{
      {.frame = 1, .jumps = {{.when = {flagSet(first)}, .frame = 2}}},
      {.frame = 2, .jumps = {{.when = {flagSet(second)}, .frame = 3}}},
      {.frame = 3, .pickups = {pickup}},
  }};
}

}  // namespace

const SceneTable& level5Scenes() {
  static const SceneTable all{
      // ---- the hall
      {"level5_main_room", {{{.frame = 1, .pickups = {"thing5"}}}}},  // the cassette on the floor
      {"level5_winch",                                                // place1
       {{
           {.frame = 1, .hotspots = {"hitstobj1"}, .jumps = {{.when = {flagSet("use1")}, .frame = 20}}},
           {.frame = 19, .stop = false, .actions = {rezoom(1)}},
           {.frame = 20},
       }}},
      {"level5_wall_safe", twoStepHolder("use1", "open4", "thing12")},  // door1, zpr4 on frame 2
      {"level5_lamp_circle", resultHolder("pan10")},
      {"level5_lamp_triangle", resultHolder("pan11")},
      {"level5_lamp_square", resultHolder("pan12")},
      {"level5_star_lock",  // place2: the grip turned opens the hatch
       {{
           {.frame = 1, .hotspots = {"hitstobj2"}, .jumps = {{.when = {flagSet("use2")}, .frame = 2}}},
           {.frame = 2,
            .triggers = {{.then = {setFlag("pan2"), show(self(), 3), show(inRoom("door2"), 2)}}},
            .jumps = {{.when = {flagSet("pan2")}, .frame = 3}}},
           {.frame = 3},
       }}},
      {"level5_hatch", resultHolder("pan2")},  // door2: opens on a souvenir that gates nothing
      {"level5_drawer",  // pan4, in the vestibule's bench
       {{
           {.frame = 1,
            .triggers = {{.then = {setFlag("pan4"), playFrom(self(), 2)}}},
            .jumps = {{.when = {flagSet("pan4")}, .frame = 15}}},
           {.frame = 15, .pickups = {"thing8"}},
       }}},
      {"level5_medallion_panel",  // place3
       {{
           {.frame = 1, .hotspots = {"hitstobj3"}, .jumps = {{.when = {flagSet("use3")}, .frame = 8}}},
           {.frame = 8,
            .triggers = {{.then = {setFlag("pan1"), show(self(), 9)}}},
            .jumps = {{.when = {flagSet("pan1")}, .frame = 9}}},
           {.frame = 9, .pickups = {"thing2"}},
       }}},
      {"level5_control_panel",  // place4: hotspot 4, then hotspot 5, then the lever
       {{
           {.frame = 1, .hotspots = {"hitstobj4"}, .jumps = {{.when = {flagSet("use4")}, .frame = 9}}},
           {.frame = 9, .hotspots = {"hitstobj5"}, .jumps = {{.when = {flagSet("use5")}, .frame = 15}}},
           {.frame = 15,
            .triggers = {{.then = {setFlag("pan5"), show(self(), 16), rezoom(2)}}},
            .jumps = {{.when = {flagSet("pan5")}, .frame = 16}}},
           {.frame = 16},
       }}},
      {"level5_shutter", twoStepHolder("pan5", "open5", "thing1")},  // door3, zpr5 on frame 2
      {"level5_medal_press", usedAnimation("hitstobj6", "use6", 6, 0, {"thing6"})},  // place6
      {"level5_cupboard",  // cupk: zpr1 on its doors, which it opens
       {{
           {.frame = 1, .pickups = {"thing3"}, .jumps = {{.when = {flagSet("open1")}, .frame = 30}}},
           {.frame = 2, .stop = false, .actions = {blocker(true)}},
           {.frame = 29, .stop = false, .actions = {blocker(false)}},
           {.frame = 30, .pickups = {"thing11"}},
       }}},
      {"level5_chest", resultHolder("open2", {"thing9"})},     // cupk1, zpr2
      {"level5_cabinet", resultHolder("open3", {"thing13"})},  // cupk2, zpr3
      {"level5_bench_box", steppedClip("pan3", {"thing7"})},    // pan3
      // ---- the vestibule
      {"level5_exit_door",  // place7: the way out
       {{
           {.frame = 1, .hotspots = {"hitstobj7"}, .jumps = {{.when = {flagSet("use7")}, .frame = 2}}},
           {.frame = 2, .actions = {call(LevelOp::ReachExit)}},
       }}},
      // locj in place7: input stays blocked until the level has ended.
      {"level5_exit_lock",
       {{
           {.frame = 1},
           {.frame = 2, .stop = false, .actions = {blocker(true)}},
           {.frame = 26, .stop = false, .actions = {show(outer(), 2)}},
           {.frame = 27},
       }}},
      {"level5_secure_cabinet",  // place8: mon and the strongbox stand inside, on frame 3
       {{
           {.frame = 1, .hotspots = {"hitstobj8"}, .jumps = {{.when = {flagSet("use8")}, .frame = 2}}},
           {.frame = 2,
            .triggers = {{.then = {setFlag("pan9"), show(self(), 3)}}},
            .jumps = {{.when = {flagSet("pan9")}, .frame = 3}}},
           {.frame = 3},
       }}},
      // locj on place8's frame 1: the card's lock, which unlocks the cabinet when it ends.
      {"level5_card_lock", oneWayAnimation(10, {show(outer(), 2)})},
      {"level5_monitor", usedAnimation("hitstobj10", "use10", 25, 24)},                // mon
      {"level5_strongbox", usedAnimation("hitstobj9", "use9", 10, 0, {"thing10"})},  // locj on place8's frame 3
      {"level5_switch_circle", steppedClip("pan10")},
      {"level5_switch_triangle", steppedClip("pan11")},
      {"level5_switch_square", steppedClip("pan12")},
      // ---- close-up panels
      {"level5_notebook_closeup", examine("stobj1/obj1")},            // note
      {"level5_letter_closeup", examine("stobj2/obj2")},              // letter
      {"level5_pouch_closeup", examine("stobj3/obj3", {"thing4"})},   // pouch: the token inside
  };
  return all;
}

}  // namespace levels
