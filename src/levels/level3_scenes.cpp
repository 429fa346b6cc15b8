#include "levels/level3_scenes.hpp"

#include <string>
#include <vector>

#include "engine/scene_forms.hpp"

namespace levels {

using namespace engine;

namespace {

// A box on the stand. Its lid gives a tube; its false bottom lifts only once
// the tube is taken; the paint pot marks its emblem; a last tap shows the dial
// beneath. Rebuilt, it goes on from frame to frame as far as its flags say.
SceneDesign box(const std::string& opened, const std::string& item, const std::string& bottom, const std::string& lifted,
                const std::string& hotspot, const std::string& painted, const std::string& turned) {
  const std::string taken = "th" + item;
  return {{
      {.frame = 1,
       .triggers = {{.then = {setFlag(opened), show(self(), 2)}}},
       .jumps = {{.when = {flagSet(opened)}, .frame = 2}}},
      {.frame = 2,
       .pickups = {"thing" + item},
       .triggers = {{.child = bottom, .when = {flagSet(taken)}, .then = {setFlag(lifted), show(self(), 3)}}},
       .jumps = {{.when = {flagSet(lifted)}, .frame = 3}}},
      {.frame = 3, .hotspots = {hotspot}, .jumps = {{.when = {flagSet(painted)}, .frame = 4}}},
      {.frame = 4,
       .triggers = {{.then = {setFlag(turned), show(self(), 5)}}},
       .jumps = {{.when = {flagSet(turned)}, .frame = 5}}},
      {.frame = 5},
  }};
}

// The painter's box: each filled hollow keeps its tube when the room is built again.
SceneDesign paintBox() {
  Actions restore;
  Conditions full;
  for (int k = 1; k <= 6; ++k) {
    const std::string use = "use" + std::to_string(15 + k);
    restore.push_back(onlyIf({flagSet(use)}, {hide(self("hitstobj" + std::to_string(15 + k)))}));
    restore.push_back(showCount(self("ra" + std::to_string(k)), "kk" + std::to_string(k)));
    full.push_back(flagSet(use));
  }
  std::vector<std::string> hollows;
  for (int h = 16; h <= 21; ++h) hollows.push_back("hitstobj" + std::to_string(h));
  return {{
      {.frame = 1, .actions = restore, .hotspots = hollows, .jumps = {{.when = full, .frame = 2}}},
      {.frame = 2, .actions = restore, .pickups = {"thing10"}},
  }};
}

// The nested box in its close-up: every tap lifts a lid; the icon follows.
SceneDesign nestedBox() {
  SceneDesign d;
  for (int f = 1; f <= 5; ++f) {
    FrameRule r{.frame = f, .triggers = {{.then = {nextFrame(self())}}}};
    if (f == 5) r.actions = {show(inStrip("stobj1/obj1"), 5)};
    d.frames.push_back(std::move(r));
  }
  d.frames.push_back({.frame = 6, .actions = {show(inStrip("stobj1/obj1"), 6)}, .pickups = {"thing5"}});
  return d;
}

// The safe's buttons sink and rise again when pressed.
SceneTable withSafeButtons(SceneTable scenes) {
  for (int b = 1; b <= 9; ++b) {
    const std::string n = std::to_string(b);
    scenes.push_back({"level3_button_" + n, inRoom("cup2/zos5/s" + n), pressAnimation(8)});
  }
  return scenes;
}

}  // namespace

const SceneTable& level3Scenes() {
  static const SceneTable all = withSafeButtons({
      // ---- the gallery
      {"level3_main_room", inLevel("baseImage"), {{{.frame = 1, .pickups = {"thing1"}}}}},
      {"level3_lantern", inRoom("place1"), usedAnimation("hitstobj1", "use1", 2)},
      {"level3_lantern_lens", inRoom("place1/loc"), oneWayAnimation(27, {show(inRoom("place1"), 2)})},
      {"level3_cupboard", inRoom("place2"), usedAnimation("hitstobj2", "use2", 8, 0, {"thing2"})},
      {"level3_chest", inRoom("place3"), usedAnimation("hitstobj3", "use3", 2, 0, {"thing3"})},
      {"level3_chest_hatch", inRoom("place3/place4"), usedAnimation("hitstobj4", "use4", 15, 14, {"thing4"})},
      {"level3_niche", inRoom("place7"), steppedClip("pan1")},
      {"level3_block", inRoom("place7/place7"), usedAnimation("hitstobj7", "use7", 38, 37)},
      {"level3_stand",  // its boxes come a tick after the room
       inRoom("place8"),
       {{{.frame = 1, .hotspots = {"hitstobj8"}, .jumps = {{.when = {flagSet("use8")}, .frame = 2, .nextTick = true}}},
         {.frame = 2}}}},
      {"level3_stand_dome",
       inRoom("place8/place8"),
       {{{.frame = 1},
         {.frame = 2, .stop = false, .actions = {blocker(true)}},
         {.frame = 26, .stop = false, .actions = {blocker(false), show(outer(), 2)}},
         {.frame = 27}}}},
      {"level3_box1", inRoom("place8/bd1"), box("pan2", "16", "zs1", "pan3", "hitstobj9", "use9", "pv1")},
      {"level3_box2", inRoom("place8/bd2"), box("pan5", "15", "zss1", "pan6", "hitstobj10", "use10", "pv2")},
      {"level3_box3", inRoom("place8/bd3"), box("pan7", "13", "zs1", "pan8", "hitstobj11", "use11", "pv3")},
      {"level3_box4", inRoom("place8/bd4"), box("pan9", "11", "zsk1", "pan10", "hitstobj12", "use12", "pv4")},
      {"level3_tile_safe", inRoom("cup"), resultHolder("open1", {"thing19"}), {"zos2"}},
      {"level3_footstool", inRoom("t7tuj_699"), steppedClip("pan12", {"thing12"})},
      {"level3_toolbox", inRoom("r_696"), steppedClip("pan11", {"thing14"})},
      // ---- the side room
      {"level3_exit_door",  // the mask, then the way out
       inRoom("place5"),
       {{{.frame = 1, .hotspots = {"hitstobj5"}, .jumps = {{.when = {flagSet("use6")}, .frame = 2}}},
         {.frame = 2, .actions = {blocker(true), call(LevelOp::ReachExit)}}}}},
      {"level3_mask",  // one frame a gem
       inRoom("place5/place5"),
       {{{.frame = 1,
          .jumps = {{.when = {flagSet("use6")}, .frame = 3}, {.when = {flagSet("use5")}, .frame = 2}}},
         {.frame = 2, .actions = {setFlag("use5")}},
         {.frame = 3, .actions = {setFlag("use6")}}}}},
      {"level3_paint_box", inRoom("place16/place16"), paintBox()},
      {"level3_left_door", inRoom("place16/cup"), resultHolder("open2"), {"zos3"}},
      // The small door's lamps: what its lock waits for, each lit once it is done.
      {"level3_lamp_box1", inRoom("place16/cup/ready1"), resultHolder("pan3")},  // box 1's false bottom lifted
      {"level3_lamp_lantern", inRoom("place16/cup/ready2"), resultHolder("use1")},  // the lantern lit
      {"level3_right_door", inRoom("place16/cup1"), resultHolder("open3", {"thing17", "thing18"}), {"zos4"}},
      {"level3_button_safe", inRoom("cup2"), resultHolder("open4", {"thing9"}), {"zos5"}},
      // ---- the close-up panels
      {"level3_box_closeup", inLevel("panel1/dthgn_643"), nestedBox()},
      {"level3_panel_case",  // closing it refreshes the case icon's pictures
       inLevel("panel2"),
       {{{.frame = 1,
          .triggers = {{.child = "close1",
                        .then = {onlyIf({frameIs(inStrip("stobj2/obj2"), 2)},
                                        {show(inStrip("stobj2/obj2"), 1), show(inStrip("stobj2/obj2"), 2)})}}}}}}},
      {"level3_case_closeup",  // the clasp shows the lock, whose success opens the case
       inLevel("panel2/objj"),
       {{{.frame = 1, .triggers = {{.then = {show(self(), 3)}}}},
         {.frame = 2,
          .actions = {show(inStrip("stobj1/obj1"), 2), show(inStrip("stobj2/obj2"), 2)},
          .pickups = {"thing6", "thing7"}},
         {.frame = 3}}},
       {"zos1"}},
      {"level3_canvas_closeup", inLevel("panel3/hrstdngdtrxghncopy_650"), examine("stobj3/obj3")},
      {"level3_portfolio_closeup", inLevel("panel4/GHFDHG_653"), examine("stobj4/obj4", {"thing8"})},
      // ---- item icons
      {"level3_icon_case_state",  // pictures of the gems not yet taken
       inStrip("stobj2/obj2"),
       {{{.frame = 1},
         {.frame = 2,
          .actions = {onlyIf({flagSet("th6")}, {hide(self("thing6"))}), onlyIf({flagSet("th7")}, {hide(self("thing7"))})}}}}},
  });
  return all;
}

}  // namespace levels
