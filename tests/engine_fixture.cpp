/*
 * Builds a small playable level out of text and data. One function writes the clip library as
 * text, another makes the level's design, and a table gives scene behaviour to single symbols. The
 * three are tied together by strings alone: symbols, instance names, frame labels and flags in the
 * designs have to match the clip text. registerSmallLevel binds designs to symbols on a runtime
 * and has to run before a level is created there. The designs and the table are function-local
 * statics, built on first use and shared by later games.
 */
#include "engine_fixture.hpp"

#include <sstream>

#include "engine/scene_design.hpp"

namespace engine_testing {

using namespace engine;

// Puts the text together in three parts: fixed symbols, generated strip entries, and the level
// symbol written once per name. The first literal ends inside small_strip, so the loops below
// write into that still open symbol.
std::string smallClips() {
  std::ostringstream c;
  c << R"(
symbol small_zone
  hit area box=100x100 x=-50 y=-50
end
symbol small_blocker
  hit area box=1147x659
end
symbol small_button
  graphic square.svg x=-20 y=-20 scale=0.4
end
symbol small_plain
  graphic square.svg x=-30 y=-30 scale=0.6
end
symbol small_bell frames=4
  graphic square.svg scale=0.2
end
symbol small_holder frames=2
  graphic square.svg name=zs1 frames=1 x=-10 y=-10 scale=0.2
  graphic ring.svg name=thing5 frames=2 x=-10 y=-10 scale=0.2
end
symbol small_lock frames=2
  graphic square.svg name=hitstobj1 frames=1 x=-10 y=-10 scale=0.2
  graphic ring.svg frames=2 x=-10 y=-10 scale=0.2
end
symbol small_gong
  clip zs1 small_bell x=-10 y=-10
end
symbol small_seq frames=2
  clip s1 small_bell frames=1 x=-25 y=-10
  clip s2 small_bell frames=1 x=5 y=-10
  graphic ring.svg frames=2 scale=0.2
end
symbol small_spare
  graphic ring.svg name=thing1 x=0 scale=0.2
  graphic ring.svg name=thing2 x=25 scale=0.2
  graphic ring.svg name=thing4 x=50 scale=0.2
  graphic ring.svg name=thing6 x=75 scale=0.2
  graphic ring.svg name=thing7 x=100 scale=0.2
  graphic ring.svg name=thing8 x=125 scale=0.2
end
symbol small_main_room
  graphic square.svg scaleX=11.47 scaleY=6.59
  clip diss small_plain x=200 y=150
  clip holder small_holder x=400 y=300
  clip lock small_lock x=450 y=280
  clip gong small_gong x=300 y=200
  clip seq small_seq x=150 y=200
  clip spare small_spare x=850 y=200
end
symbol small_side_room
  graphic ring.svg scaleX=11.47 scaleY=6.59
end
symbol small_state frames=2
  graphic square.svg frames=1 x=-30 y=-30 scale=0.6
  graphic ring.svg frames=2 x=-30 y=-30 scale=0.6
end
symbol small_icon
  graphic ring.svg x=-35 y=-35 scale=0.7
end
symbol small_icon1
  clip obj1 small_state
end
symbol small_icon2
  clip obj2 small_state
end
symbol small_jar frames=2
  graphic square.svg name=zs1 frames=1 x=-20 y=-20 scale=0.4
  graphic ring.svg name=thing3 frames=2 x=-20 y=-20 scale=0.4
end
symbol small_panel1
  graphic square.svg x=-200 y=-150 scaleX=4 scaleY=3
  clip inner small_jar
  clip close1 small_button x=170 y=-120
end
symbol small_panel2
  graphic square.svg x=-200 y=-150 scaleX=4 scaleY=3
  graphic ring.svg name=hitstobj4 x=-20 y=-20 scale=0.4
  clip close1 small_button x=170 y=-120
end
symbol small_strip
)";
  // Places pos1 to pos30 at a spacing of 100: pos1 at x=373, pos5 at 373 + 400 = 773. The first
  // five lie at y=550; from pos6 (x=873) on they lie at y=760, below the 659 high blocker.
  for (int i = 1; i <= 30; ++i)
    c << "  clip pos" << i << " small_plain x=" << 373 + 100 * (i - 1) << " y=" << (i <= 5 ? 550 : 760) << "\n";
  // Makes one icon per item, so the count has to agree with itemCount = 8. Icons 1 and 2 get
  // symbols of their own because the design addresses a two-frame clip inside them, stobj1/obj1
  // and stobj2/obj2; the other six are plain pictures.
  for (int i = 1; i <= 8; ++i)
    c << "  clip stobj" << i << " " << (i == 1 ? "small_icon1" : i == 2 ? "small_icon2" : "small_icon") << " x="
      << 373 + 100 * (i - 1) << " y=900\n";
  // Closes small_strip, which the first literal left open.
  c << "end\n";
  // The same level twice: as level 2 and as the last level.
  for (const char* name : {"small_level", "small_last_level"}) {
    // Frames 2 and 3 carry the labels the design uses as room names. baseImage and hit1 are placed
    // twice under one name with different frames, so the same path means another clip in each
    // room. The panels start hidden at x=2033, beyond the 1147 wide blocker.
    c << "symbol " << name << R"( frames=3 play
  label 2 bg1
  label 3 bg2
  clip baseImage small_main_room frames=2
  clip baseImage small_side_room frames=3
  clip hit1 small_zone frames=2 x=200 y=150
  clip hit2 small_zone frames=2 x=400 y=300
  clip hit3 small_zone frames=2 x=800 y=400
  clip hit1 small_zone frames=3 x=500 y=300
  clip pback_btn small_button frames=2 x=62 y=548
  clip vback_btn small_button frames=3 x=62 y=548
  clip stop_mc small_blocker
  clip panel_stop_mc small_blocker
  clip panel1 small_panel1 x=2033 y=318 visible=false
  clip panel2 small_panel2 x=2033 y=318 visible=false
  clip storagedevice small_strip
  clip prev_inv small_button x=280 y=550
  clip next_inv small_button x=866 y=550
  clip phit small_button x=280 y=550
  clip nhit small_button x=866 y=550
  clip levelCompleted small_plain x=550 y=-331
end
)";
  }
  return c.str();
}

namespace {

// The number changes just two things besides itself: 5 gives "escapepage" and no unlock, another
// number gives "levelpage" and an unlock. zoomFactors go by area number, so {2, 4, 3} makes area 2
// zoom by 4.
LevelDesign makeDesign(int number) {
  return {
      .number = number,
      .rooms =
          {
              {.label = "bg1",
               .backButton = "pback_btn",
               .zoomFactors = {2, 4, 3},
               .leadsTo = {{3, "bg2"}},
               .hiddenWhileZoomed = {{1, "diss"}}},
              {.label = "bg2", .backButton = "vback_btn", .zoomFactors = {5}},
          },
      .itemCount = 8,
      .panelCount = 2,
      .containers = {{1, {.taken = {flagSet("th3")}, .guard = "fr1"}}},
      .freeFun1 = {.item = 6, .guard = "fr6"},
      .freeFun2 = {.item = 7, .guard = "fr7"},
      .rezooms = {{.area = 2, .factor = 4, .atEnd = {show(inRoom("holder"), 2)}}},
      .counterStarts = {{"kk7", 0}},
      .useRules =
          {
              {.hotspot = 1,
               .items = {5},
               .when = {roomIs("bg1"), frameIs(inStrip("stobj2/obj2"), 2)},
               .then = {show(inRoom("lock"), 2), setFlag("use1"), removeSelected(), interstitial()}},
              {.hotspot = 4, .items = {6, 7}, .then = {setFlag("use4"), removeSelected(), removeItem(8)}},
          },
      .endScreen = number == 5 ? "escapepage" : "levelpage",
      .unlocksNext = number != 5,
  };
}

// Pairs a symbol of smallClips with its behaviour. Where a scene has a jump on a flag, that flag
// is what brings frame 2 back when the room is built anew: small_seq sets pan3 at once but shows
// frame 2 after 300 ms, and a rebuilt room goes by pan3. small_jar's second frame also moves
// stobj1/obj1 in the strip to frame 2, so looking into the panel changes the icon.
const std::vector<std::pair<const char*, SceneDesign>>& smallScenes() {
  static const std::vector<std::pair<const char*, SceneDesign>> scenes{
      {"small_holder",
       {{
           {.frame = 1,
            .triggers = {{.then = {setFlag("pan1"), show(self(), 2)}}},
            .jumps = {{.when = {flagSet("pan1")}, .frame = 2}}},
           {.frame = 2, .pickups = {"thing5"}},
       }}},
      {"small_lock",
       {{{.frame = 1, .hotspots = {"hitstobj1"}, .jumps = {{.when = {flagSet("use1")}, .frame = 2}}}, {.frame = 2}}}},
      {"small_gong",
       {{{.frame = 1, .counters = {{.taps = 3, .playFrom = 2, .doneFlag = "pan2", .then = {setFlag("pan2")}}}}}}},
      {"small_seq",
       {{
           {.frame = 1,
            .sequences = {{.pieces = {"s1", "s2"},
                           .order = {1, 1, 2},
                           .doneFlag = "pan3",
                           .then = {setFlag("pan3"), after(300, {show(self(), 2)})}}},
            .jumps = {{.when = {flagSet("pan3")}, .frame = 2}}},
           {.frame = 2},
       }}},
      {"small_spare", {{{.frame = 1, .pickups = {"thing1", "thing2", "thing4", "thing6", "thing7", "thing8"}}}}},
      {"small_jar",
       {{
           {.frame = 1, .triggers = {{.then = {show(self(), 2)}}}},
           {.frame = 2, .actions = {show(inStrip("stobj1/obj1"), 2)}, .pickups = {"thing3"}},
       }}},
      {"small_panel2", {{{.frame = 1, .hotspots = {"hitstobj4"}}}}},
  };
  return scenes;
}

}  // namespace

// Static, so the reference stays valid for the levels made from it.
const LevelDesign& smallDesign() {
  static const LevelDesign design = makeDesign(2);
  return design;
}

const LevelDesign& smallDesignLastLevel() {
  static const LevelDesign design = makeDesign(5);
  return design;
}

// Has to run before the level symbol is created: LevelGame casts the created clip to Level and
// uses the result at once. Both level symbols are bound, whichever one a game goes on to create.
void registerSmallLevel(stage::Runtime& rt) {
  rt.registerClass("small_level", [] { return std::make_shared<Level>(smallDesign()); });
  rt.registerClass("small_last_level", [] { return std::make_shared<Level>(smallDesignLastLevel()); });
  for (const auto& [symbol, design] : smallScenes()) registerScene(rt, symbol, design);
}

}  // namespace engine_testing
