/*
 * Lists level 2's scene clips, each with a class name, a clip path and rules for its frames.
 * Progress is kept in flags rather than in the clips: a trigger sets its flag and shows the next
 * frame, and a jump on that flag takes a rebuilt clip to the same place. The use flags are set by
 * the level design's use rules, the pan flags by the scenes, and the open flags are only read
 * here, to show what a solved puzzle gives. Some clips also drive others, as when a cover's
 * animation ends by moving its parent on.
 */
#include "levels/level2_scenes.hpp"

#include <vector>

#include "engine/scene_forms.hpp"

namespace levels {

using namespace engine;

// The chest shows the pattern. Using the crank sets use5 and plays the cover from frame 2; at
// frame 27 the cover shows the chest's frame 2, while a chest rebuilt later gets there by its
// jump. The order 1, 1, 2, 2, 2, 2 then means s1 twice and s2 four times, which sets pan7 and
// shows frame 3 after a delay of 300. The exit is a chain too: the lock plays from 2, at 75 hides
// the back button and starts the door, and the door calls ReachExit at 55.
const SceneTable& level2Scenes() {
  static const SceneTable all{
      // ---- main room
      {"level2_pyxis", inRoom("aw_198"), steppedClip("pan1", {"thing9"})},  // under the vitrine glass
      {"level2_amphora", inRoom("i_190"), steppedClip("pan5", {"thing2"})},
      {"level2_relief_button",
       inRoom("jhstfb_194"),
       {{
           {.frame = 1,
            .triggers = {{.then = {setFlag("pan3"), show(self(), 2), after(100, {rezoom(1)})}}},
            .jumps = {{.when = {flagSet("pan3")}, .frame = 2}}},
           {.frame = 2},
       }}},
      {"level2_cabinet",  // unlocked by the relief button, then opened by its handle
       inRoom("cq"),
       {{
           {.frame = 1, .jumps = {{.when = {flagSet("pan3")}, .frame = 2}}},
           {.frame = 2,
            .triggers = {{.then = {setFlag("pan2"), show(self(), 3)}}},
            .jumps = {{.when = {flagSet("pan2")}, .frame = 3}}},
           {.frame = 3, .pickups = {"thing7"}},
       }}},
      {"level2_light_box", inRoom("cq1"), resultHolder("pan4")},
      // The fuse goes in, then the switch lights the gallery.
      {"level2_fuse_box",
       inRoom("place4"),
       thenStepped(usedAnimation("hitstobj4", "use4", 15, 14), "pan4", {show(inRoom("cq1"), 2)})},
      {"level2_sun_moon_chest",
       inRoom("place5"),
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
      {"level2_chest_cover", inRoom("place5/loc"), oneWayAnimation(27, {show(inRoom("place5"), 2)})},
      {"level2_sun_button", inRoom("place5/s1"), pressAnimation(8)},
      {"level2_moon_button", inRoom("place5/s2"), pressAnimation(8)},
      {"level2_gong_stand",
       inRoom("place6"),
       {{
           {.frame = 1, .hotspots = {"hitstobj6"}, .jumps = {{.when = {flagSet("use6")}, .frame = 2}}},
           {.frame = 2,
            .actions = {onlyIf({flagSet("pan6")}, {show(self("pla"), 2)})},
            .counters = {{.taps = 5, .playFrom = 3, .doneFlag = "pan6", .then = {setFlag("pan6"), show(self("pla"), 2)}}}},
       }}},
      {"level2_gong_hanger", inRoom("place6/loc"), oneWayAnimation(27, {show(inRoom("place6"), 2)})},
      {"level2_gong", inRoom("place6/zs1"), pressAnimation(14)},
      {"level2_gong_niche", inRoom("place6/pla"), {{{.frame = 1}, {.frame = 2, .pickups = {"thing5"}}}}},
      {"level2_mosaic_niche", inRoom("puz"), resultHolder("open1", {"thing4"}), {"zoo1"}},
      {"level2_dial_safe", inRoom("puz2"), resultHolder("open3", {"thing11"}), {"zoo3"}},
      {"level2_token_table", inRoom("box"), resultHolder("open5", {"thing8"}), {"zoo4"}},
      {"level2_shrine",
       inRoom("place3"),
       {{
           {.frame = 1, .hotspots = {"hitstobj3"}, .jumps = {{.when = {flagSet("use3")}, .frame = 2}}},
           {.frame = 2, .jumps = {{.when = {flagSet("open2")}, .frame = 3}}},
           {.frame = 3, .pickups = {"thing1"}},
       }},
       {"zoo2"}},
      // ---- side room
      {"level2_door_lock",  // the key turns and the bolts draw back
       inRoom("place1"),
       {{
           {.frame = 1, .hotspots = {"hitstobj2"}, .jumps = {{.when = {flagSet("use2")}, .frame = 76}}},
           {.frame = 2, .stop = false, .actions = {blocker(true)}},
           {.frame = 75, .stop = false, .actions = {hideButton("vback_btn"), playFrom(inRoom("door"), 2)}},
           {.frame = 76},
       }}},
      {"level2_exit_door",
       inRoom("door"),
       {{
           {.frame = 1},
           {.frame = 2, .stop = false, .actions = {blocker(true)}},
           {.frame = 55, .actions = {call(LevelOp::ReachExit)}},
       }}},
      // ---- close-up panels
      {"level2_panel_casket", inLevel("panel4"), {{{.frame = 1, .hotspots = {"hitstobj1"}}}}},
      {"level2_jar_closeup", inLevel("panel1/tg_136"), examine("stobj1/obj1", {"thing6"})},  // the door key inside
      {"level2_scroll_closeup", inLevel("panel2/fvcopy2_140"), examine("stobj2/obj2")},
      {"level2_tablet_closeup",
       inLevel("panel3/hrstdngdtrxghn_111"),
       {{
           {.frame = 1, .triggers = {{.then = {show(self(), 2)}}}},
           {.frame = 2, .actions = {show(inStrip("stobj3/obj3"), 2)}, .triggers = {{.then = {show(self(), 3)}}}},
           {.frame = 3},
       }}},
      {"level2_casket_closeup",  // opened by the scarab
       inLevel("panel4/objj"),
       {{
           {.frame = 1},
           {.frame = 2, .stop = false},
           {.frame = 20, .actions = {show(inStrip("stobj4/obj4"), 4)}, .pickups = {"thing3"}},
       }}},
      {"level2_shard_closeup", inLevel("panel5/_8tujm_148"), examine("stobj5/obj5")},
  };
  // The same table feeds both registerLevel2() and the asset check, so a clip added above reaches
  // both. Close-ups also move the item icons on, and other code waits for those frames: the key's
  // use rule needs obj2 at frame 2.
  return all;
}

}  // namespace levels
