#include "levels/level2_scenes.hpp"

#include <vector>

#include "engine/scene_forms.hpp"

namespace levels {

using namespace engine;

const SceneTable& level2Scenes() {
  static const SceneTable all{
      // ---- main room
      {"level2_pyxis", steppedClip("pan1", {"thing9"})},             // aw_198, under the vitrine glass
      {"level2_amphora", steppedClip("pan5", {"thing2"})},           // i_190
      {"level2_relief_button",                                        // jhstfb_194
       {{
           {.frame = 1,
            .triggers = {{.then = {setFlag("pan3"), show(self(), 2), after(100, {rezoom(1)})}}},
            .jumps = {{.when = {flagSet("pan3")}, .frame = 2}}},
           {.frame = 2},
       }}},
      {"level2_cabinet",  // cq: unlocked by the relief button, then opened by its handle
       {{
           {.frame = 1, .jumps = {{.when = {flagSet("pan3")}, .frame = 2}}},
           {.frame = 2,
            .triggers = {{.then = {setFlag("pan2"), show(self(), 3)}}},
            .jumps = {{.when = {flagSet("pan2")}, .frame = 3}}},
           {.frame = 3, .pickups = {"thing7"}},
       }}},
      {"level2_light_box", resultHolder("pan4")},  // cq1
      {"level2_fuse_box",  // place4: the fuse goes in, then the switch lights the gallery
       {{
           {.frame = 1, .hotspots = {"hitstobj4"}, .jumps = {{.when = {flagSet("use4")}, .frame = 15}}},
           {.frame = 2, .stop = false, .actions = {blocker(true)}},
           {.frame = 14, .stop = false, .actions = {blocker(false)}},
           {.frame = 15,
            .triggers = {{.then = {setFlag("pan4"), show(inRoom("cq1"), 2), show(self(), 16)}}},
            .jumps = {{.when = {flagSet("pan4")}, .frame = 16}}},
           {.frame = 16},
       }}},
      {"level2_sun_moon_chest",  // place5
       {{
           {.frame = 1, .hotspots = {"hitstobj5"}, .jumps = {{.when = {flagSet("use5")}, .frame = 2}}},
           {.frame = 2,
            .sequences = {{.pieces = {"s1", "s2"},
                           .order = {1, 1, 2, 2, 2, 2},
                           .doneFlag = "pan7",
                           .then = {setFlag("pan7"), after(300, {show(self(), 3)})}}},
            .jumps = {{.when = {flagSet("pan7")}, .frame = 3}}},
           {.frame = 3, .pickups = {"thing12"}},
       }}},
      {"level2_chest_cover", oneWayAnimation(27, {show(inRoom("place5"), 2)})},  // loc in place5
      {"level2_sun_button", pressAnimation(8)},
      {"level2_moon_button", pressAnimation(8)},
      {"level2_gong_stand",  // place6
       {{
           {.frame = 1, .hotspots = {"hitstobj6"}, .jumps = {{.when = {flagSet("use6")}, .frame = 2}}},
           {.frame = 2,
            .actions = {onlyIf({flagSet("pan6")}, {show(self("pla"), 2)})},
            .counters = {{.taps = 5, .playFrom = 3, .doneFlag = "pan6", .then = {setFlag("pan6"), show(self("pla"), 2)}}}},
       }}},
      {"level2_gong_hanger", oneWayAnimation(27, {show(inRoom("place6"), 2)})},  // loc in place6
      {"level2_gong", pressAnimation(14)},                                      // zs1 in place6
      {"level2_gong_niche", {{{.frame = 1}, {.frame = 2, .pickups = {"thing5"}}}}},  // pla
      {"level2_mosaic_niche", resultHolder("open1", {"thing4"})},              // puz, zoo1
      {"level2_dial_safe", resultHolder("open3", {"thing11"})},                // puz2, zoo3
      {"level2_token_table", resultHolder("open5", {"thing8"})},               // box, zoo4
      {"level2_shrine",                                                          // place3
       {{
           {.frame = 1, .hotspots = {"hitstobj3"}, .jumps = {{.when = {flagSet("use3")}, .frame = 2}}},
           {.frame = 2, .jumps = {{.when = {flagSet("open2")}, .frame = 3}}},  // zoo2
           {.frame = 3, .pickups = {"thing1"}},
       }}},
      // ---- side room
      {"level2_door_lock",  // place1: the key turns and the bolts draw back
       {{
           {.frame = 1, .hotspots = {"hitstobj2"}, .jumps = {{.when = {flagSet("use2")}, .frame = 76}}},
           {.frame = 2, .stop = false, .actions = {blocker(true)}},
           {.frame = 75, .stop = false, .actions = {hideButton("vback_btn"), playFrom(inRoom("door"), 2)}},
           {.frame = 76},
       }}},
      {"level2_exit_door",  // door
       {{
           {.frame = 1},
           {.frame = 2, .stop = false, .actions = {blocker(true)}},
           {.frame = 55, .actions = {call(LevelOp::ReachExit)}},
       }}},
      // ---- close-up panels
      {"level2_panel_casket", {{{.frame = 1, .hotspots = {"hitstobj1"}}}}},  // panel4
      {"level2_jar_closeup", examine("stobj1/obj1", {"thing6"})},              // tg_136: the door key inside
      {"level2_scroll_closeup", examine("stobj2/obj2")},                     // fvcopy2_140
      {"level2_tablet_closeup",                                              // hrstdngdtrxghn_111
       {{
           {.frame = 1, .triggers = {{.then = {show(self(), 2)}}}},
           {.frame = 2, .actions = {show(inStrip("stobj3/obj3"), 2)}, .triggers = {{.then = {show(self(), 3)}}}},
           {.frame = 3},
       }}},
      {"level2_casket_closeup",  // objj: opened by the scarab
       {{
           {.frame = 1},
           {.frame = 2, .stop = false},
           {.frame = 20, .actions = {show(inStrip("stobj4/obj4"), 4)}, .pickups = {"thing3"}},
       }}},
      {"level2_shard_closeup", examine("stobj5/obj5")},  // _8tujm_148
  };
  return all;
}

}  // namespace levels
