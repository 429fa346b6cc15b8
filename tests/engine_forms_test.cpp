// The engine's forms beyond the first level on it: families of use rules,
// items used several times, counters that rooms restore from, nested clips
// of one name, a third room, a side room held for the way out, delayed steps
// that stay in their own room, and the puzzle kinds of the later levels.
#include <gtest/gtest.h>

#include <sstream>

#include "engine_fixture.hpp"
#include "engine/scene_forms.hpp"
#include "puzzles/button_sequence.hpp"
#include "puzzles/dial_row.hpp"
#include "puzzles/swap_board.hpp"

using engine_testing::LevelGame;
using namespace engine;

namespace {

// Main room "bg1": area 1 (x 2) leads to "bg3", areas 2 and 3 (x 3, x 2)
// both lead to "bg2". In it: a rack of three slots (hotspots 16-18, slot
// clips ra1-ra3 showing item - 2) that gives item 7 once full; a stand
// (hotspot 8) whose inner animation of the same name moves it on; two boxes
// (hotspots 9, 10) that both take item 2, whose icon counts the uses; three
// puzzles. Side room "bg2": its area 2 goes once `open2` is set, the exit
// (hotspot 5) takes items 3 and 6 and ends the level at the second; a picture
// named `rack` like the main room's. Third room "bg3": a door (hotspot 6)
// that takes item 5 there only. Item 1 has a panel.
std::string formsClips() {
  std::ostringstream c;
  // f_plain has four frames because a rack slot shows its item as a frame: 1 is empty, 2 to 4
  // stand for items 4 to 6. f_main_room also places f_dials, f_buttons and f_board, whose symbols
  // formsLibrary appends. The literal ends inside f_strip, which the loops below fill.
  c << R"(
symbol f_zone
  hit area box=100x100 x=-50 y=-50
end
symbol f_blocker
  hit area box=1147x659
end
symbol f_button
  graphic square.svg x=-20 y=-20 scale=0.4
end
symbol f_plain frames=4
  graphic square.svg x=-15 y=-15 scale=0.3
end
symbol f_rack frames=2
  graphic square.svg name=hitstobj16 frames=1 x=-60 y=-10 scale=0.2
  graphic square.svg name=hitstobj17 frames=1 x=-10 y=-10 scale=0.2
  graphic square.svg name=hitstobj18 frames=1 x=40 y=-10 scale=0.2
  clip ra1 f_plain frames=1 x=-50 y=30
  clip ra2 f_plain frames=1 x=0 y=30
  clip ra3 f_plain frames=1 x=50 y=30
  graphic ring.svg name=thing7 frames=2 scale=0.2
end
symbol f_stand_anim frames=4
  graphic ring.svg scale=0.2
end
symbol f_stand frames=2
  graphic square.svg name=hitstobj8 frames=1 x=-10 y=-10 scale=0.2
  clip stand f_stand_anim frames=1
  graphic ring.svg frames=2 scale=0.3
end
symbol f_box frames=2
  graphic square.svg name=hitstobj9 frames=1 x=-10 y=-10 scale=0.2
  graphic ring.svg frames=2 scale=0.2
end
symbol f_box2 frames=2
  graphic square.svg name=hitstobj10 frames=1 x=-10 y=-10 scale=0.2
  graphic ring.svg frames=2 scale=0.2
end
symbol f_tiles
  clip s1 f_plain x=-45
  clip s2 f_plain x=-15
  clip s3 f_plain x=15
  clip s4 f_plain x=45
end
symbol f_pair
  clip s1 f_plain x=-20
  clip s2 f_plain x=20
end
symbol f_main_room
  graphic square.svg scaleX=11.47 scaleY=6.59
  clip rack f_rack x=300 y=200
  clip stand f_stand x=600 y=200
  clip bd1 f_box x=800 y=200
  clip bd2 f_box2 x=900 y=200
  clip dials f_dials x=300 y=400
  clip buttons f_buttons x=500 y=400
  clip tiles f_board x=700 y=400
end
symbol f_exit frames=2
  graphic square.svg name=hitstobj5 frames=1 x=-10 y=-10 scale=0.2
  graphic ring.svg frames=2 scale=0.2
end
symbol f_side_room
  graphic ring.svg scaleX=11.47 scaleY=6.59
  clip exit f_exit x=500 y=300
  clip rack f_plain x=300 y=200
end
symbol f_door frames=2
  graphic square.svg name=hitstobj6 frames=1 x=-10 y=-10 scale=0.2
  graphic ring.svg frames=2 scale=0.2
end
symbol f_third_room
  graphic square.svg scaleX=11.47 scaleY=6.59
  clip door f_door x=500 y=300
end
symbol f_icon frames=3
  graphic ring.svg x=-35 y=-35 scale=0.7
end
symbol f_panel1
  graphic square.svg x=-200 y=-150 scaleX=4 scaleY=3
  clip close1 f_button x=170 y=-120
end
symbol f_strip
)";
  for (int i = 1; i <= 30; ++i)
    c << "  clip pos" << i << " f_plain x=" << 373 + 100 * (i - 1) << " y=" << (i <= 5 ? 550 : 760) << "\n";
  // All eight icons have three frames, which lets item 2's icon count its uses by moving on a
  // frame.
  for (int i = 1; i <= 8; ++i) c << "  clip stobj" << i << " f_icon x=" << 373 + 100 * (i - 1) << " y=900\n";
  // Closes f_strip, then lays out the level: one baseImage per labelled frame, so baseImage/rack
  // is the rack in "bg1" and a plain four-frame clip in "bg2". "bg3" has no zoom areas, just its
  // own back button.
  c << R"(end
symbol forms_level frames=4 play
  label 2 bg1
  label 3 bg2
  label 4 bg3
  clip baseImage f_main_room frames=2
  clip baseImage f_side_room frames=3
  clip baseImage f_third_room frames=4
  clip hit1 f_zone frames=2 x=100 y=100
  clip hit2 f_zone frames=2 x=1000 y=100
  clip hit3 f_zone frames=2 x=1000 y=500
  clip hit1 f_zone frames=3 x=500 y=300
  clip hit2 f_zone frames=3 x=800 y=300
  clip pback_btn f_button frames=2 x=62 y=548
  clip vback_btn f_button frames=3 x=62 y=548
  clip vback_btn1 f_button frames=4 x=62 y=548
  clip stop_mc f_blocker
  clip panel_stop_mc f_blocker
  clip panel1 f_panel1 x=2033 y=318 visible=false
  clip storagedevice f_strip
  clip prev_inv f_button x=280 y=550
  clip next_inv f_button x=866 y=550
  clip phit f_button x=280 y=550
  clip nhit f_button x=866 y=550
  clip levelCompleted f_plain x=550 y=-331
end
)";
  return c.str();
}

// Joins a name and a number: n("use", 16) is "use16".
std::string n(const char* prefix, int k) { return prefix + std::to_string(k); }

// Shared by the use rule that fills the rack and the jump that restores it, so both agree on what
// full means. The order of filling plays no part.
Conditions rackFull() { return {flagSet("use16"), flagSet("use17"), flagSet("use18")}; }

// The rules are joined in order and an earlier match wins, which the unreachable row for hotspot
// 16 is there to show. In the exit rule count("kk7") comes before countIs("kk7", 2), so the second
// item sees 2 and ends the level; the first leaves the counter at 1. pv7 is set on that same
// press, so it is already true when the zoom-out ends and heldAfterZoomOutWhen keeps the room
// held.
const LevelDesign& formsDesign() {
  static const LevelDesign design{
      .number = 3,
      .rooms =
          {
              {.label = "bg1",
               .backButton = "pback_btn",
               .zoomFactors = {2, 3, 2},
               .leadsTo = {{1, "bg3"}, {2, "bg2"}, {3, "bg2"}}},
              {.label = "bg2",
               .backButton = "vback_btn",
               .zoomFactors = {2, 2},
               .areaHiddenWhen = {{2, {flagSet("open2")}}},
               .heldAfterZoomOutWhen = {flagSet("pv7")}},
              {.label = "bg3", .backButton = "vback_btn1", .setUpOnEntry = false},
          },
      .itemCount = 8,
      .panelCount = 1,
      .freeFun1 = {.item = 1, .guard = "fr2"},
      .counterStarts = {{"kk7", 0}},  // the exit counts the gems gone in, from none
      .useRules = join({
          ruleSet({16, 17, 18}, {4, 5, 6}, {roomIs("bg1")},
                  [](int k, int item) {
                    // k is the slot, counted from 1, so its hotspot is 15 + k. Item 6 on hotspot
                    // 17 gives k = 2: ra2 shows frame 4, kk2 becomes 4 and use17 is set. The flag
                    // has to be set before onlyIf, or the third item would not find the rack full.
                    // The interstitial stands outside the delayed step and so comes at once, while
                    // frame 2 waits 300 ms.
                    return Actions{show(inRoom(n("rack/ra", k)), item - 2), hide(inRoom(n("rack/hitstobj", 15 + k))),
                                   setCount(n("kk", k), item - 2), setFlag(n("use", 15 + k)), removeSelected(),
                                   onlyIf(rackFull(), {after(300, {show(inRoom("rack"), 2)}), interstitial()})};
                  }),
          // Never reached: the family above matches the same presses first.
          {{.hotspot = 16, .items = {4}, .then = {setFlag("use30")}}},
          ruleSet({9, 10}, {2}, {},
                  [](int k, int) {
                    // k is 1 or 2 for hotspots 9 and 10. The icon moves on before it is checked:
                    // the first use takes it from frame 1 to 2 and the item stays, the second
                    // takes it to 3 and the item goes. Checking first would leave the item in the
                    // strip after its second use.
                    return Actions{show(inRoom(n("bd", k)), 2), setFlag(n("use", 8 + k)), nextFrame(inStrip("stobj2")),
                                   onlyIf({frameIs(inStrip("stobj2"), 3)}, {removeSelected()})};
                  }),
          {
              {.hotspot = 8, .items = {8}, .then = {playFrom(inRoom("stand/stand"), 2), setFlag("use8"), removeSelected()}},
              {.hotspot = 5,
               .items = {3, 6},
               .when = {roomIs("bg2")},
               .then = {count("kk7"), removeSelected(),
                        onlyIf({countIs("kk7", 2)},
                               {setFlag("pv7"), call(LevelOp::ZoomOutSide), show(inRoom("exit"), 2)})}},
              {.hotspot = 6,
               .items = {5},
               .when = {roomIs("bg3")},
               .then = {show(inRoom("door"), 2), setFlag("use6"), removeSelected(), hideButton("vback_btn1")}},
          },
      }),
  };
  return design;
}

// Rebuilds the rack from what the use rule stored, since a newly built clip starts with its
// hotspots showing and its slots on frame 1.
SceneDesign rackScene() {
  Actions restore;
  for (int k = 1; k <= 3; ++k) {
    // A filled slot loses its hotspot again, so that it can't take a second item.
    restore.push_back(onlyIf({flagSet(n("use", 15 + k))}, {hide(self(n("hitstobj", 15 + k)))}));
    // kk holds the frame, not the item: with item 6 in slot 2, kk2 is 4 and ra2 goes to frame 4. A
    // slot not yet filled stays on frame 1.
    restore.push_back(showCount(self(n("ra", k)), n("kk", k)));
  }
  return {{
      {.frame = 1,
       .actions = restore,
       .hotspots = {"hitstobj16", "hitstobj17", "hitstobj18"},
       .jumps = {{.when = rackFull(), .frame = 2}}},
      {.frame = 2, .pickups = {"thing7"}},
  }};
}

// Jumps on flags restore a scene after a rebuild. f_stand's jump waits for the next tick, so the
// clip is seen on frame 1 first. f_stand_anim runs through frames 2 and 3 without stopping, and
// frame 3 moves the clip around it to frame 2. f_exit calls ReachExit whenever frame 2 is entered,
// also on a restore, so the level has to bear being told twice.
const std::vector<std::pair<const char*, SceneDesign>>& formsScenes() {
  static const std::vector<std::pair<const char*, SceneDesign>> scenes{
      {"f_rack", rackScene()},
      {"f_stand",
       {{{.frame = 1, .hotspots = {"hitstobj8"}, .jumps = {{.when = {flagSet("use8")}, .frame = 2, .nextTick = true}}},
         {.frame = 2}}}},
      {"f_stand_anim",
       {{{.frame = 1}, {.frame = 2, .stop = false}, {.frame = 3, .stop = false, .actions = {show(outer(), 2)}}, {.frame = 4}}}},
      {"f_box", {{{.frame = 1, .hotspots = {"hitstobj9"}, .jumps = {{.when = {flagSet("use9")}, .frame = 2}}}, {.frame = 2}}}},
      {"f_box2",
       {{{.frame = 1, .hotspots = {"hitstobj10"}, .jumps = {{.when = {flagSet("use10")}, .frame = 2}}}, {.frame = 2}}}},
      {"f_exit",
       {{{.frame = 1, .hotspots = {"hitstobj5"}, .jumps = {{.when = {flagSet("pv7")}, .frame = 2}}},
         {.frame = 2, .actions = {call(LevelOp::ReachExit)}}}}},
      {"f_door", {{{.frame = 1, .hotspots = {"hitstobj6"}}, {.frame = 2}}}},
  };
  return scenes;
}

// A piece runs 1, 2, 3, 4 and then back to 2, so frame 1 is seen only before its first press. The
// target wants s1 on 4 and s2 on 2, and counts only while pan5 is set; open1 follows 300 ms after
// the win.
const puzzles::DialRowDesign& dials() {
  static const puzzles::DialRowDesign d{
      .pieces = 2,
      .lastFrame = 4,
      .wrapTo = 2,
      .target = {4, 2},
      .outcome = {.needs = {flagSet("pan5")}, .delayMs = 300, .effects = {setFlag("open1")}}};
  return d;
}

// The right order is s1, s1, s2. For the first 100 ms after the board appears its buttons give no
// answer.
const puzzles::ButtonSequenceDesign& buttons() {
  static const puzzles::ButtonSequenceDesign d{
      .pieces = 2,
      .steps = [] {
        // pan6 is passed as a condition for the presses of s1 but not for that of s2. The two
        // lists are joined in an immediately called lambda so that the design can stay const.
        auto s = puzzles::presses(1, 2, {flagSet("pan6")});
        auto t = puzzles::presses(2, 1);
        s.insert(s.end(), t.begin(), t.end());
        return s;
      }(),
      .wireDelayMs = 100,
      .outcome = {.delayMs = 300, .effects = {setFlag("open3")}}};
  return d;
}

// Tile k has to show frame target[k - 1]: the first two and the last two are the wrong way round
// compared with 1, 2, 3, 4. open4 follows 500 ms after the win.
const puzzles::SwapBoardDesign& board() {
  static const puzzles::SwapBoardDesign d{
      .pieces = 4, .target = {2, 1, 4, 3}, .outcome = {.delayMs = 500, .effects = {setFlag("open4")}}};
  return d;
}

// Passed to LevelGame, which calls it before it creates "forms_level". The puzzles are bound to
// symbols like scenes are, so they come into being with the main room that places them.
void registerForms(stage::Runtime& rt) {
  rt.registerClass("forms_level", [] { return std::make_shared<Level>(formsDesign()); });
  for (const auto& [symbol, design] : formsScenes()) registerScene(rt, symbol, design);
  rt.registerClass("f_dials", [] { return std::make_shared<puzzles::DialRow>(dials()); });
  rt.registerClass("f_buttons", [] { return std::make_shared<puzzles::ButtonSequence>(buttons()); });
  rt.registerClass("f_board", [] { return std::make_shared<puzzles::SwapBoard>(board()); });
}

// Parsed once and shared by all the games of these tests; the state that a test changes lives in
// its own runtime and level.
const stage::Library& formsLibrary() {
  static const stage::Library lib = [] {
    stage::Library l;
    // The puzzles' own symbols hold their pieces.
    std::string clips = formsClips() + "symbol f_dials\n  clip s1 f_plain x=-20\n  clip s2 f_plain x=20\nend\n" +
                        "symbol f_buttons\n  clip s1 f_plain x=-20\n  clip s2 f_plain x=20\nend\n" +
                        "symbol f_board\n  clip s1 f_plain x=-45\n  clip s2 f_plain x=-15\n  clip s3 f_plain x=15\n"
                        "  clip s4 f_plain x=45\nend\n";
    // Parses the level and the three puzzle symbols as one text, before link, because f_main_room
    // refers to symbols that are appended after it.
    l.parse(clips, "forms.clips", std::filesystem::path(AFTERHOURS_TEST_DATA) / "stage");
    l.link();
    return l;
  }();
  return lib;
}

// A game on the forms level, with shortcuts for using an item, building the room anew and counting
// scores.
struct Forms : LevelGame {
  explicit Forms(std::uint64_t seed = 1) : LevelGame(formsLibrary(), registerForms, "forms_level", seed) {}
  // Selects the item directly but presses the hotspot through the protocol, so a hidden or covered
  // hotspot fails here. The item should have been taken first. A failed ASSERT_TRUE leaves this
  // helper only; the calling test runs on.
  void use(int item, const std::string& hotspotPath) {
    level->selectfun(item);
    ASSERT_TRUE(tap("@level/baseImage/" + hotspotPath)) << hotspotPath;
  }
  // Leaves the room and builds it again.
  void rebuild() {
    // The label is read before leaving, as it names the room to come back to. From "bg1" the way
    // goes through "bg2", from the other rooms through "bg1". Flags and counters belong to the
    // level and outlast the trip, while the room's clips are made again. There is no wait after
    // the return, so a test sees the room just as it was built.
    std::string here = level->roomLabel();
    level->gotoAndStop(here == "bg1" ? "bg2" : "bg1");
    wait(50);
    level->gotoAndStop(here);
  }
  // Counts the exact name in the host's list of calls, so a level that ends twice would show as 2.
  int scores() const {
    return static_cast<int>(std::count(host->calls.begin(), host->calls.end(), "scoreFunc3"));
  }
};

}  // namespace

TEST(EngineForms, ARackTakesItsItemsInAnyOrderShowsWhichAndIsRestoredFromItsCounters) {
  const std::vector<std::vector<int>> orders = {{4, 5, 6}, {6, 4, 5}, {5, 6, 4}};
  for (const auto& order : orders) {
    // A new game per order, since flags and counters would carry over.
    Forms g;
    g.take({4, 5, 6});
    // k counts from 0 here, so slot 1 is hotspot 16 + 0. With {6, 4, 5}, item 6 goes into slot 1
    // and has to give kk1 = 4.
    for (std::size_t k = 0; k < order.size(); ++k) g.use(order[k], n("rack/hitstobj", 16 + static_cast<int>(k)));
    for (int k = 1; k <= 3; ++k) {
      int item = order[static_cast<std::size_t>(k - 1)];
      EXPECT_EQ(g.field(n("kk", k)), std::to_string(item - 2));
      EXPECT_EQ(g.frameOf(n("baseImage/rack/ra", k)), item - 2);
    }
    EXPECT_FALSE(g.flag("use30")) << "a later row fired on a press an earlier one took";
    EXPECT_EQ(g.host->interstitials, 1);  // at once, not after the delay
    // The third item has been placed, but the step to frame 2 is still waiting out its 300 ms.
    EXPECT_EQ(g.frameOf("baseImage/rack"), 1);
    g.wait(300);
    EXPECT_EQ(g.frameOf("baseImage/rack"), 2);
  }
  // Part-filled, then rebuilt: the slots show their items, the used hotspots stay away.
  Forms g;
  g.take({6, 4});
  // Fills the middle slot alone, so that the rebuilt rack has to tell a filled slot from empty
  // ones on either side.
  g.use(6, "rack/hitstobj17");
  g.rebuild();
  EXPECT_EQ(g.frameOf("baseImage/rack/ra2"), 4);
  EXPECT_EQ(g.frameOf("baseImage/rack/ra1"), 1);
  EXPECT_EQ(g.get("@level/baseImage/rack/hitstobj17.visible"), "false");
  EXPECT_EQ(g.get("@level/baseImage/rack/hitstobj16.visible"), "true");
  // The restored rack still works: item 4 goes into slot 1 and shows as 4 - 2 = 2.
  g.use(4, "rack/hitstobj16");
  EXPECT_EQ(g.frameOf("baseImage/rack/ra1"), 2);
}

TEST(EngineForms, AnItemUsedSeveralTimesStaysDeselectedInTheStripUntilItsLastUse) {
  Forms g;
  g.take({2, 4});
  // Starts with the second box, to show that the boxes can be used in either order.
  g.use(2, "bd2/hitstobj10");
  EXPECT_TRUE(g.flag("use10"));
  EXPECT_EQ(g.frameOf("baseImage/bd2"), 2);
  EXPECT_EQ(g.slotOf(2), 1);
  // One use moved the icon from frame 1 to 2; at 3 the item would go.
  EXPECT_EQ(g.frameOf("storagedevice/stobj2"), 2);
  EXPECT_EQ(g.field("dummy"), "none");
  EXPECT_EQ(g.get("@level/storagedevice/stobj2.glow"), "false");
  g.use(2, "bd1/hitstobj9");
  EXPECT_TRUE(g.flag("use9"));
  // slotOf gives 0 for an item that is no longer held.
  EXPECT_EQ(g.slotOf(2), 0);
  EXPECT_EQ(g.slotOf(4), 1);  // the strip closed ranks
}

TEST(EngineForms, AnInnerClipOfTheSameNameMovesItsOuterClipWhichRestoresOneTickAfterTheRoomIsBuilt) {
  Forms g;
  g.take({8});
  g.use(8, "stand/hitstobj8");
  // playFrom acts at once, before time moves on.
  EXPECT_EQ(g.frameOf("baseImage/stand/stand"), 2);
  // Long enough for the inner clip to reach frame 3, whose action moves the outer clip.
  g.wait(200);
  EXPECT_EQ(g.frameOf("baseImage/stand"), 2);
  g.level->gotoAndStop("bg2");
  g.wait(50);
  g.level->gotoAndStop("bg1");
  // Read without a wait, to catch the clip before its nextTick jump. use8 is already set, so an
  // ordinary jump would show frame 2 here.
  EXPECT_EQ(g.frameOf("baseImage/stand"), 1);
  // A single millisecond is enough to bring the next tick.
  g.wait(1);
  EXPECT_EQ(g.frameOf("baseImage/stand"), 2);
}

TEST(EngineForms, TwoAreasLeadIntoTheSideRoomAndAThirdRoomHasItsOwnRulesAndWayBack) {
  for (const char* area : {"hit2", "hit3"}) {
    Forms g;
    ASSERT_TRUE(g.tap(std::string("@level/") + area));
    // Leaves time for the zoom to end and the room behind the area to open.
    g.wait(1000);
    EXPECT_EQ(g.field("room"), "bg2") << area;
  }
  Forms g;
  g.take({5});
  g.level->selectfun(5);
  // Called directly because the main room has no door to tap. The rule's roomIs("bg3") fails, so
  // neither the flag is set nor the item spent.
  g.level->hitobject(6);  // the door's number, pressed in the main room
  EXPECT_FALSE(g.flag("use6"));
  EXPECT_EQ(g.slotOf(5), 1);
  ASSERT_TRUE(g.tap("@level/hit1"));
  g.wait(1000);
  ASSERT_EQ(g.field("room"), "bg3");
  ASSERT_TRUE(g.tap("@level/vback_btn1"));
  // No wait: the back button of the third room changes rooms at once.
  EXPECT_EQ(g.field("room"), "bg1");
  ASSERT_TRUE(g.tap("@level/hit1"));
  g.wait(1000);
  g.use(5, "door/hitstobj6");
  EXPECT_TRUE(g.flag("use6"));
  EXPECT_EQ(g.get("@level/vback_btn1.visible"), "false");
}

TEST(EngineForms, TheSideRoomLetsAnAreaGoAndIsHeldForTheWayOutWhichEndsTheLevelOnce) {
  Forms g;
  g.take({3, 6});
  ASSERT_TRUE(g.tap("@level/hit2"));
  g.wait(1000);
  ASSERT_EQ(g.field("room"), "bg2");
  // Set while the side room is already open. The trip into area 1 and back that follows makes the
  // level look at areaHiddenWhen again.
  g.level->flags().set("open2");
  ASSERT_TRUE(g.tap("@level/hit1"));
  g.wait(1000);
  ASSERT_TRUE(g.tap("@level/vback_btn"));
  g.wait(500);
  EXPECT_EQ(g.get("@level/hit2.visible"), "false");
  EXPECT_EQ(g.get("@level/hit1.visible"), "true");
  // With pv7 clear, the back button returns after a zoom-out. This is the ordinary case that the
  // held room is compared with below.
  EXPECT_EQ(g.get("@level/vback_btn.visible"), "true");

  ASSERT_TRUE(g.tap("@level/hit1"));
  g.wait(1000);
  g.use(3, "exit/hitstobj5");  // one exit item: counted, nothing more
  EXPECT_EQ(g.field("kk7"), "1");
  EXPECT_EQ(g.frameOf("baseImage/exit"), 1);
  g.use(6, "exit/hitstobj5");
  // The exit shows frame 2 on the same press that takes the second item, while the zoom-out is
  // still to run.
  EXPECT_EQ(g.frameOf("baseImage/exit"), 2);
  g.wait(500);  // the scripted zoom-out has ended
  // The same zoom-out with pv7 set: the back button stays away and stop_mc stays up, so the player
  // can't leave before the level ends.
  EXPECT_EQ(g.get("@level/vback_btn.visible"), "false");
  EXPECT_EQ(g.get("@level/stop_mc.visible"), "true");
  // Built again during the banner, the exit shows its end frame again: the
  // level still ends, scores and unlocks once.
  g.rebuild();
  EXPECT_EQ(g.frameOf("baseImage/exit"), 2);
  // Long enough for the banner and the end of the level. f_exit has entered frame 2 twice by now,
  // so a second ending would show up in the counts.
  g.wait(4000);
  EXPECT_EQ(g.scores(), 1);
  EXPECT_EQ(std::count(g.host->calls.begin(), g.host->calls.end(), "incFunc"), 1);
}

TEST(EngineForms, ADelayedStepActsOnlyInTheRoomItWasAskedForAndItsFlagsRestoreTheRoom) {
  Forms g;
  g.take({4, 5, 6});
  g.use(4, "rack/hitstobj16");
  g.use(5, "rack/hitstobj17");
  g.use(6, "rack/hitstobj18");
  // Leaves within the 300 ms of the delayed step. The side room's rack has four frames, so a step
  // looking up the name in whatever room is open would move it to frame 2.
  g.level->gotoAndStop("bg2");  // its own `rack` stands there too
  g.wait(400);
  EXPECT_EQ(g.frameOf("baseImage/rack"), 1);
  g.level->gotoAndStop("bg1");
  // No step is pending any more. The jump on use16, use17 and use18 puts the new rack on frame 2,
  // at once because it doesn't ask for nextTick.
  EXPECT_EQ(g.frameOf("baseImage/rack"), 2);
}

TEST(EngineForms, ClosingAPanelBringsBackOnlyAnItemStillInTheStrip) {
  Forms g;
  g.take({1, 4});
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj1"));
  g.wait(500);
  // Takes item 1 out of the strip behind the open panel, so closing the panel must not show its
  // icon again.
  g.level->freefun1();  // a puzzle used the item up while its panel was open
  ASSERT_TRUE(g.tap("@level/panel1/close1"));
  EXPECT_EQ(g.get("@level/storagedevice/stobj1.visible"), "false");
  EXPECT_EQ(g.slotOf(1), 0);
  // Item 4 was second and has moved up into the gap.
  EXPECT_EQ(g.slotOf(4), 1);
}

TEST(EngineForms, ADialRowLeavesItsBlankStartAndWinsOnlyOncePermitted) {
  Forms g;
  const std::string s1 = "baseImage/dials/s1", s2 = "baseImage/dials/s2";
  // s1: 1 -> 2 -> 3 -> 4; s2: 1 -> 2.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(g.tap("@level/" + s1));
  ASSERT_TRUE(g.tap("@level/" + s2));
  EXPECT_EQ(g.frameOf(s1), 4);
  // Longer than the 300 ms delay, so a win that had been granted wrongly would have set open1 by
  // now.
  g.wait(400);
  EXPECT_FALSE(g.flag("open1")) << "won before the level allowed it";
  // Permission alone wins nothing: the row already stands on its target, and it takes a further
  // press to have it checked.
  g.level->flags().set("pan5");
  // A full turn of s2 brings the same setting back: 2 -> 3 -> 4 -> 2, never 1.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(g.tap("@level/" + s2));
    EXPECT_NE(g.frameOf(s2), 1);
  }
  // Just the third press brings back 4 and 2, so one win is counted; the two settings on the way,
  // with s2 on 3 and 4, are no match.
  EXPECT_EQ(g.host->interstitials, 1);
  g.wait(300);
  EXPECT_TRUE(g.flag("open1"));
  // The tap still lands on the piece, but a solved row doesn't turn. Without that lock s1 would
  // wrap from 4 to 2.
  ASSERT_TRUE(g.tap("@level/" + s1));
  EXPECT_EQ(g.frameOf(s1), 4) << "a solved row still takes presses";
}

TEST(EngineForms, AButtonSequenceStartsOverOnAWrongPressAndRefusesAStepUntilPermitted) {
  Forms g;
  const std::string b1 = "@level/baseImage/buttons/s1", b2 = "@level/baseImage/buttons/s2";
  // kk is the number of the step expected next, starting from 1.
  auto kk = [&] { return g.get("@level/baseImage/buttons.kk"); };  // the puzzle's own field, through the protocol
  // Set before the early press, so that the delay is the only thing that can refuse it.
  g.level->flags().set("pan6");
  // The result isn't asserted, since the press is meant to have no effect.
  g.tap(b1);  // too soon after the board appeared: no answer
  EXPECT_EQ(g.get(b1 + ".glow"), "false");
  EXPECT_EQ(g.frameOf("baseImage/buttons/s1"), 1);
  g.wait(100);
  // The delay is over, so clearing pan6 leaves the condition as the one reason for refusal. A
  // refused press keeps kk at 1 and lights nothing.
  g.level->flags().set("pan6", false);
  ASSERT_TRUE(g.tap(b1));  // refused while pan6 is clear
  EXPECT_EQ(kk(), "1");
  EXPECT_EQ(g.get(b1 + ".glow"), "false");
  g.level->flags().set("pan6");
  ASSERT_TRUE(g.tap(b1));
  EXPECT_EQ(kk(), "2");
  EXPECT_EQ(g.get(b1 + ".glow"), "true");
  // Step 2 expects s1 again. The wrong press puts kk back to 1 and doesn't light its own button
  // either.
  ASSERT_TRUE(g.tap(b2));  // too early: starts over, every glow out
  EXPECT_EQ(kk(), "1");
  EXPECT_EQ(g.get(b1 + ".glow"), "false");
  EXPECT_EQ(g.get(b2 + ".glow"), "false");
  // The whole order from the start: the s1 press made before the mistake no longer counts.
  for (const auto& b : {b1, b1, b2}) ASSERT_TRUE(g.tap(b));
  EXPECT_EQ(g.host->interstitials, 1);
  EXPECT_EQ(g.get(b2 + ".glow"), "true");
  g.wait(300);
  EXPECT_TRUE(g.flag("open3"));
}

TEST(EngineForms, ASwapBoardMarksNothingOnItsChosenTileAndWinsOnItsOwnTarget) {
  Forms g;
  auto tile = [](int k) { return "baseImage/tiles/s" + std::to_string(k); };
  // Read from the board instead of assumed, as the tiles are dealt when the puzzle is made.
  const int dealt = g.frameOf(tile(1));
  ASSERT_TRUE(g.tap("@level/" + tile(1)));
  EXPECT_EQ(g.get("@level/" + tile(1) + ".glow"), "false") << "the chosen tile looks as before";
  EXPECT_EQ(g.frameOf(tile(1)), dealt);
  // count tells whether a tile is chosen; it is the one visible sign of the choice, as the tile
  // itself doesn't change.
  EXPECT_EQ(g.get("@level/baseImage/tiles.count"), "true");
  ASSERT_TRUE(g.tap("@level/" + tile(1)));  // the same tile again: nothing moves, the choice goes
  EXPECT_EQ(g.get("@level/" + tile(1) + ".glow"), "false");
  EXPECT_EQ(g.frameOf(tile(1)), dealt);
  EXPECT_EQ(g.get("@level/baseImage/tiles.count"), "false");
  // Lay the target out by hand, then one first tap wins.
  const int target[] = {2, 1, 4, 3};
  // Sets the frames directly, past the puzzle's own swapping, so nothing has been checked against
  // the target yet.
  for (int k = 1; k <= 4; ++k) g.at(tile(k))->gotoAndStop(target[k - 1]);
  // No tile is chosen at this point, so this tap picks one and doesn't swap, which leaves the
  // laid-out order whole while the puzzle checks it.
  ASSERT_TRUE(g.tap("@level/" + tile(3)));
  g.wait(500);
  EXPECT_TRUE(g.flag("open4"));
}
