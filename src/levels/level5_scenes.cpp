/*
 * Describes one level's scene clips as a constant table: each row joins a clip's name and place to
 * the frames it can stand on, with the hotspots, pick-ups, actions and conditions of those frames.
 * Rows work together through named flags, which a trigger in one row sets and a jump in another
 * waits for. The control panel, for example, sets pan5, and the shutter leaves its frame 1 on that
 * flag. A trigger can also show a frame of another clip directly, as the star lock does with
 * door2. Common shapes come from helpers such as twoStepHolder; the other rows spell their frames
 * out.
 */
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
  // The two flags form a chain: frame 1 tests only the first and frame 2 only the second, so the
  // second flag alone does not move the clip off frame 1. The shutter passes pan5, open5 and
  // thing1: pan5 leads from 1 to 2, open5 from 2 to 3, and thing1 is listed on frame 3 alone, so
  // it can't be taken before both steps are done.
  return {{
      {.frame = 1, .jumps = {{.when = {flagSet(first)}, .frame = 2}}},
      {.frame = 2, .jumps = {{.when = {flagSet(second)}, .frame = 3}}},
      {.frame = 3, .pickups = {pickup}},
  }};
}

}  // namespace

// Where a trigger sets a flag that its own frame's jump also tests, both routes must end on the
// same frame. The drawer's trigger sets pan4 and plays from frame 2, while its jump on pan4 names
// frame 15, which holds thing8; the numbers between carry nothing in this table. The cupboard's
// frames 2 and 29 switch the blocker on and off as a pair, and its jump on open1 names 30, past
// both. Changing one frame of such a pair, or a flag's name in one row only, breaks the link
// without a compile error.
const SceneTable& level5Scenes() {
  static const SceneTable all{
      // ---- the hall
      {"level5_main_room", inLevel("baseImage"), {{{.frame = 1, .pickups = {"thing5"}}}}},  // the cassette on the floor
      {"level5_winch",
       inRoom("place1"),
       {{
           {.frame = 1, .hotspots = {"hitstobj1"}, .jumps = {{.when = {flagSet("use1")}, .frame = 20}}},
           {.frame = 19, .stop = false, .actions = {rezoom(1)}},
           {.frame = 20},
       }}},
      {"level5_wall_safe", inRoom("door1"), twoStepHolder("use1", "open4", "thing12"), {"zpr4"}},
      {"level5_lamp_circle", inRoom("door1/lamp10"), resultHolder("pan10")},
      {"level5_lamp_triangle", inRoom("door1/lamp11"), resultHolder("pan11")},
      {"level5_lamp_square", inRoom("door1/lamp12"), resultHolder("pan12")},
      {"level5_star_lock",  // the grip turned opens the hatch
       inRoom("place2"),
       {{
           {.frame = 1, .hotspots = {"hitstobj2"}, .jumps = {{.when = {flagSet("use2")}, .frame = 2}}},
           {.frame = 2,
            .triggers = {{.then = {setFlag("pan2"), show(self(), 3), show(inRoom("door2"), 2)}}},
            .jumps = {{.when = {flagSet("pan2")}, .frame = 3}}},
           {.frame = 3},
       }}},
      {"level5_hatch", inRoom("door2"), resultHolder("pan2")},  // opens on a souvenir that gates nothing
      {"level5_drawer",  // in the vestibule's bench
       inRoom("pan4"),
       {{
           {.frame = 1,
            .triggers = {{.then = {setFlag("pan4"), playFrom(self(), 2)}}},
            .jumps = {{.when = {flagSet("pan4")}, .frame = 15}}},
           {.frame = 15, .pickups = {"thing8"}},
       }}},
      {"level5_medallion_panel",
       inRoom("place3"),
       {{
           {.frame = 1, .hotspots = {"hitstobj3"}, .jumps = {{.when = {flagSet("use3")}, .frame = 8}}},
           {.frame = 8,
            .triggers = {{.then = {setFlag("pan1"), show(self(), 9)}}},
            .jumps = {{.when = {flagSet("pan1")}, .frame = 9}}},
           {.frame = 9, .pickups = {"thing2"}},
       }}},
      {"level5_control_panel",  // hotspot 4, then hotspot 5, then the lever
       inRoom("place4"),
       {{
           {.frame = 1, .hotspots = {"hitstobj4"}, .jumps = {{.when = {flagSet("use4")}, .frame = 9}}},
           {.frame = 9, .hotspots = {"hitstobj5"}, .jumps = {{.when = {flagSet("use5")}, .frame = 15}}},
           {.frame = 15,
            .triggers = {{.then = {setFlag("pan5"), show(self(), 16), rezoom(2)}}},
            .jumps = {{.when = {flagSet("pan5")}, .frame = 16}}},
           {.frame = 16},
       }}},
      {"level5_shutter", inRoom("door3"), twoStepHolder("pan5", "open5", "thing1"), {"zpr5"}},
      {"level5_medal_press", inRoom("place6"), usedAnimation("hitstobj6", "use6", 6, 0, {"thing6"})},
      {"level5_cupboard",  // its lock on its doors, which it opens
       inRoom("cupk"),
       {{
           {.frame = 1, .pickups = {"thing3"}, .jumps = {{.when = {flagSet("open1")}, .frame = 30}}},
           {.frame = 2, .stop = false, .actions = {blocker(true)}},
           {.frame = 29, .stop = false, .actions = {blocker(false)}},
           {.frame = 30, .pickups = {"thing11"}},
       }},
       {"zpr1"}},
      {"level5_chest", inRoom("cupk1"), resultHolder("open2", {"thing9"}), {"zpr2"}},
      {"level5_cabinet", inRoom("cupk2"), resultHolder("open3", {"thing13"}), {"zpr3"}},
      {"level5_bench_box", inRoom("pan3"), steppedClip("pan3", {"thing7"})},
      // ---- the vestibule
      {"level5_exit_door",  // the way out
       inRoom("place7"),
       {{
           {.frame = 1, .hotspots = {"hitstobj7"}, .jumps = {{.when = {flagSet("use7")}, .frame = 2}}},
           {.frame = 2, .actions = {call(LevelOp::ReachExit)}},
       }}},
      // Input stays blocked until the level has ended.
      {"level5_exit_lock",
       inRoom("place7/locj"),
       {{
           {.frame = 1},
           {.frame = 2, .stop = false, .actions = {blocker(true)}},
           {.frame = 26, .stop = false, .actions = {show(outer(), 2)}},
           {.frame = 27},
       }}},
      {"level5_secure_cabinet",  // the monitor and the strongbox stand inside, on frame 3
       inRoom("place8"),
       {{
           {.frame = 1, .hotspots = {"hitstobj8"}, .jumps = {{.when = {flagSet("use8")}, .frame = 2}}},
           {.frame = 2,
            .triggers = {{.then = {setFlag("pan9"), show(self(), 3)}}},
            .jumps = {{.when = {flagSet("pan9")}, .frame = 3}}},
           {.frame = 3},
       }}},
      // On the cabinet's frame 1: the card's lock, which unlocks the cabinet when it ends.
      {"level5_card_lock", inRoom("place8/locj"), oneWayAnimation(10, {show(outer(), 2)})},
      {"level5_monitor", inRoom("place8/mon"), usedAnimation("hitstobj10", "use10", 25, 24)},
      // On the cabinet's frame 3.
      {"level5_strongbox", inRoom("place8/locj"), usedAnimation("hitstobj9", "use9", 10, 0, {"thing10"})},
      {"level5_switch_circle", inRoom("pan10"), steppedClip("pan10")},
      {"level5_switch_triangle", inRoom("pan11"), steppedClip("pan11")},
      {"level5_switch_square", inRoom("pan12"), steppedClip("pan12")},
      // ---- close-up panels
      {"level5_notebook_closeup", inLevel("panel1/note"), examine("stobj1/obj1")},
      {"level5_letter_closeup", inLevel("panel2/letter"), examine("stobj2/obj2")},
      {"level5_pouch_closeup", inLevel("panel3/pouch"), examine("stobj3/obj3", {"thing4"})},  // the token inside
  };
  // The table is a local static, built on the first call and shared by later ones, so the
  // reference stays valid until the program's statics are destroyed.
  return all;
}

}  // namespace levels
