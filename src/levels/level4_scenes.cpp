#include "levels/level4_scenes.hpp"

#include <string>
#include <vector>

#include "engine/scene_forms.hpp"

namespace levels {

using namespace engine;

namespace {

// A clip that opens by a tap on its `zs1` and then plays its opening through
// to `lastFrame`, which holds `pickup`; `blocks` keeps the room still while
// it plays. Rebuilt once opened, it shows its last frame.
SceneDesign tapToOpen(const std::string& flag, int lastFrame, const std::string& pickup, bool blocks) {
  SceneDesign d{{
      {.frame = 1,
       .triggers = {{.then = {setFlag(flag), playFrom(self(), 2)}}},
       .jumps = {{.when = {flagSet(flag)}, .frame = lastFrame}}},
  }};
  if (blocks) {
    d.frames.push_back({.frame = 2, .stop = false, .actions = {blocker(true)}});
    d.frames.push_back({.frame = lastFrame - 1, .stop = false, .actions = {blocker(false)}});
  }
  d.frames.push_back({.frame = lastFrame, .pickups = {pickup}});
  return d;
}

// A filled weight slot of the cupboard stays filled when the room is built again.
Action restoreSlot(int k) {
  std::string use = "use" + std::to_string(11 + k);
  return onlyIf({flagSet(use)},
                {hide(self("hitstobj" + std::to_string(11 + k))), setAlpha(self("bt" + std::to_string(k)), 1)});
}

// The frames of the movement's close-up: each wheel put in moves the item's
// icon on with it; the fourth frees the sun disc.
SceneDesign movementCloseup() {
  SceneDesign d{{{.frame = 1}}};
  for (int f = 2; f <= 5; ++f) {
    FrameRule r{.frame = f, .actions = {show(inStrip("stobj3/obj3"), f)}};
    if (f == 5) r.pickups = {"thing9"};
    d.frames.push_back(r);
  }
  return d;
}

}  // namespace

const SceneTable& level4Scenes() {
  static const SceneTable all{
      // ---- main room, the clock gallery
      {"level4_main_room", inLevel("baseImage"), {{{.frame = 1, .pickups = {"thing2", "thing5", "thing6", "thing7"}}}}},
      // The glass door of the vitrine, with its keyhole.
      {"level4_vitrine_glass", inRoom("diss"), usedAnimation("hitstobj7", "use7", 2)},
      {"level4_vitrine_drawer", inRoom("box"), resultHolder("use7", {"thing10"})},
      {"level4_songbird_cage", inRoom("place8"), usedAnimation("hitstobj8", "use8", 2)},
      // The bird sings once wound, then the cage rests on its after frame.
      {"level4_songbird_song", inRoom("place8/locj"), oneWayAnimation(30, {show(outer(), 2)})},
      {"level4_orrery_clock",  // wound, it opens on the sun's socket; the sun frees the lever
       inRoom("place9"),
       {{
           {.frame = 1, .hotspots = {"hitstobj9"}, .jumps = {{.when = {flagSet("use9")}, .frame = 19}}},
           {.frame = 2, .stop = false, .actions = {blocker(true)}},
           {.frame = 18, .stop = false, .actions = {blocker(false)}},
           {.frame = 19, .hotspots = {"hitstobj10"}, .jumps = {{.when = {flagSet("use10")}, .frame = 20}}},
           {.frame = 20,
            .triggers = {{.then = {setFlag("pan1"), show(self(), 21), rezoom(1),
                                   playFrom(inRoom("door1"), 2)}}},
            .jumps = {{.when = {flagSet("pan1")}, .frame = 21}}},
           {.frame = 21},
       }}},
      // The door of the clock's pedestal; the strongbox stands behind it.
      {"level4_case_door",
       inRoom("door1"),
       {{{.frame = 1, .jumps = {{.when = {flagSet("pan1")}, .frame = 26}}}, {.frame = 26}}}},
      {"level4_strongbox", inRoom("door1/fyuisx7dtyoi_1086"), tapToOpen("pan2", 55, "thing20", true)},
      {"level4_bracket_clock", inRoom("place11"), usedAnimation("hitstobj11", "use11", 41, 40)},
      {"level4_symbol_cabinet", inRoom("cup"), resultHolder("open1", {"thing1"}), {"zp1"}},
      {"level4_crank_hook", inRoom("ryhnAEWDC_1082"), {{{.frame = 1, .pickups = {"thing11"}}}}},
      // ---- side room, the workshop
      {"level4_side_room", inLevel("baseImage"), {{{.frame = 1, .pickups = {"thing3"}}}}},
      {"level4_music_box",
       inRoom("place2"),
       {{
           {.frame = 1, .hotspots = {"hitstobj2"}, .jumps = {{.when = {flagSet("use2")}, .frame = 6}}},
           {.frame = 2, .stop = false},
           {.frame = 6, .pickups = {"thing12", "thing13", "thing14"}},
       }}},
      {"level4_nest",
       inRoom("place3"),
       {{
           {.frame = 1,
            .triggers = {{.then = {setFlag("pan9"), show(self(), 2)}}},
            .jumps = {{.when = {flagSet("pan9")}, .frame = 2}}},
           {.frame = 2,
            .hotspots = {"hitstobj3", "hitstobj4", "hitstobj5"},
            .jumps = {{.when = {flagSet("use3"), flagSet("use4"), flagSet("use5")}, .frame = 3}}},
           {.frame = 3, .pickups = {"thing15", "thing16", "thing17"}},
       }}},
      {"level4_nest_egg1", inRoom("place3/egg1"), resultHolder("use3")},
      {"level4_nest_egg2", inRoom("place3/egg2"), resultHolder("use4")},
      {"level4_nest_egg3", inRoom("place3/egg3"), resultHolder("use5")},
      {"level4_weight_cupboard",  // three weights, then its lock, then open
       inRoom("cup2"),
       {{
           {.frame = 1,
            .actions = {restoreSlot(1), restoreSlot(2), restoreSlot(3)},
            .hotspots = {"hitstobj12", "hitstobj13", "hitstobj14"},
            .jumps = {{.when = {flagSet("use12"), flagSet("use13"), flagSet("use14")}, .frame = 2}}},
           {.frame = 2, .jumps = {{.when = {flagSet("open3")}, .frame = 3}}},
           {.frame = 3, .pickups = {"thing8", "thing19"}},
       }},
       {"zp3"}},
      {"level4_sun_moon_cabinet",  // its door, then its lock, then open
       inRoom("cup1"),
       {{
           {.frame = 1,
            .triggers = {{.then = {setFlag("pan10"), show(self(), 2)}}},
            .jumps = {{.when = {flagSet("pan10")}, .frame = 2}}},
           {.frame = 2, .jumps = {{.when = {flagSet("open2")}, .frame = 3}}},
           {.frame = 3, .pickups = {"thing18"}},
       }},
       {"zp2"}},
      {"level4_cuckoo_clock", inRoom("wrgb_1068"), tapToOpen("pan8", 25, "thing4", false)},
      // ---- third room, the tower door
      {"level4_tower_door",  // the exit
       inRoom("place6"),
       {{
           {.frame = 1, .hotspots = {"hitstobj6"}, .jumps = {{.when = {flagSet("use6")}, .frame = 12}}},
           {.frame = 2, .stop = false, .actions = {blocker(true)}},
           {.frame = 12, .actions = {call(LevelOp::ReachExit)}},
       }}},
      // ---- close-up panels
      {"level4_panel_watch", inLevel("panel1"), examine("stobj1/obj1")},  // the lid springs open
      {"level4_panel_drawing", inLevel("panel2"), examine("stobj2/obj2")},  // the ribbon comes off
      {"level4_panel_movement", inLevel("panel3"), {{{.frame = 1, .hotspots = {"hitstobj1"}}}}},
      {"level4_movement_closeup", inLevel("panel3/objj"), movementCloseup()},
  };
  return all;
}

}  // namespace levels
