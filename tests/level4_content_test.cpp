/*
 * Plays level 4 by taps, zooms and item uses, then reads back the flags, clip frames, strip slots
 * and host calls that result. The tests reach a state in two ways: by playing up to it, or by
 * setting flags and building the room again, since room clips take their frames from the flags.
 * Time moves on by wait, in milliseconds, so a delayed step shows its result only after enough
 * waiting. Strip slots count from 1, and slot 0 means the item is not in the strip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "engine/scene_clip.hpp"
#include "engine_fixture.hpp"
#include "levels/level4.hpp"

using engine_testing::LevelGame;

namespace {

struct Level4 : LevelGame {
  Level4() : LevelGame(engine_testing::gameLibrary(), levels::registerLevel4, "level4") {}
  // Jumps to the room by its label, past the arches and the back button. Only 10 ms go by, so a
  // 300 ms step started just before is still pending when the new room stands.
  void enter(const char* room) {
    level->gotoAndStop(room);
    wait(10);
  }
  // Leaves and builds a room again, so its clips restore from the flags.
  void rebuild(const char* room) {
    // The detour has to be a different room from the one wanted, or the room would not be left at
    // all: bg1 goes by way of bg3, bg2 and bg3 by way of bg1.
    enter(std::string(room) == "bg1" ? "bg3" : "bg1");
    enter(room);
  }
  // Area numbers belong to a room, and the workshop has its own zoom handler, so the current room
  // decides which one is called. Area 1 in bg1 and area 1 in bg2 are different views. The wait of
  // 1000 ms leaves the zoom time to finish before the next tap.
  void zoom(int area) {
    level->roomLabel() == "bg2" ? level->phitfunk(area) : level->phitfun(area);
    wait(1000);
  }
  void examine(int item) {
    level->find("storagedevice/stobj" + std::to_string(item) + "/obj" + std::to_string(item))->gotoAndStop(2);
  }
  // Two taps: the first selects the item in the strip, the second tries it on the hotspot. Success
  // means only that both taps landed; a refused item passes here too, so callers check the flag or
  // frame. A failed assertion leaves this helper, not the test that called it.
  void use(int item, const std::string& hotspot) {
    ASSERT_TRUE(tap("@level/storagedevice/stobj" + std::to_string(item)));
    ASSERT_TRUE(tap("@level/" + hotspot)) << tapError("@level/" + hotspot);
  }
  // Writes flags without playing the steps behind them. Clips already standing are not what this
  // is for: enter or rebuild the room afterwards to see the flags in its frames.
  void set(std::initializer_list<const char*> flags) {
    for (auto f : flags) level->flags().set(f);
  }
  int interstitials() const { return host->interstitials; }
  // Counts whole-string matches in the host's record, so a test can tell a call made once from one
  // made twice.
  long calls(const std::string& what) const { return std::count(host->calls.begin(), host->calls.end(), what); }
};

}  // namespace

// The first checks run without entering a room, because the level starts in the gallery, bg1.
TEST(Level4Content, ThreeRoomsWithTheirClipsUnderTheNamesTheRulesUse) {
  Level4 g;
  EXPECT_EQ(g.level->design().rooms.size(), 3u);
  // The cast gives null both for a path that is not there and for an object that is not a
  // SceneClip, so one expectation covers the two.
  for (const char* name : {"diss", "box", "place8", "place8/locj", "place9", "door1", "place11", "cup",
                           "ryhnAEWDC_1082"})
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::SceneClip>(g.at(std::string("baseImage/") + name))) << name;
  EXPECT_EQ(g.at("baseImage/place9")->totalFrames(), 21);
  EXPECT_EQ(g.at("baseImage/place11")->totalFrames(), 41);
  EXPECT_EQ(g.at("baseImage/door1")->totalFrames(), 26);
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(g.get("@level/hit" + std::to_string(k) + ".hand"), "true") << k;
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(std::dynamic_pointer_cast<engine::SceneClip>(g.at("panel" + std::to_string(k))));
  EXPECT_EQ(g.at("storagedevice/stobj3/obj3")->totalFrames(), 5);
  // The strip has an object for each of the twenty items from the start, although none has been
  // taken yet.
  for (int k = 1; k <= 20; ++k) EXPECT_TRUE(g.at("storagedevice/stobj" + std::to_string(k))) << k;

  g.enter("bg2");
  for (const char* name : {"place2", "place3", "cup1", "cup2", "wrgb_1068"})
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::SceneClip>(g.at(std::string("baseImage/") + name))) << name;
  EXPECT_EQ(g.at("baseImage/wrgb_1068")->totalFrames(), 25);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(g.get("@level/hit" + std::to_string(k) + ".visible"), "true") << k;

  g.enter("bg3");
  EXPECT_EQ(g.at("baseImage/place6")->totalFrames(), 12);
  EXPECT_EQ(g.get("@level/vback_btn1.visible"), "true");
  ASSERT_TRUE(g.tap("@level/vback_btn1"));
  EXPECT_EQ(g.level->roomLabel(), "bg1");
}

TEST(Level4Content, TheArchesLeadToTheWorkshopAndTheTower) {
  Level4 g;
  g.zoom(11);
  EXPECT_EQ(g.level->roomLabel(), "bg2");
  // Back to the gallery first: in the workshop, zoom would hand area 9 to the other handler.
  g.enter("bg1");
  g.zoom(9);
  EXPECT_EQ(g.level->roomLabel(), "bg3");
}

TEST(Level4Content, EveryRoomClipShowsTheStateItsFlagsRecord) {
  struct Case {
    const char* room;
    std::vector<const char*> flags;
    const char* clip;
    int frame;
  };
  // Some rows pin down partial states. Two weights of three leave cup2 on frame 1, the third
  // brings frame 2, and open3 brings frame 3. One egg moves only its own child clip, while all
  // three move place3 itself to frame 3.
  const Case cases[] = {
      {"bg1", {"use7"}, "diss", 2},
      {"bg1", {"use7"}, "box", 2},
      {"bg1", {"use8"}, "place8", 2},
      {"bg1", {"use11"}, "place11", 41},
      {"bg1", {"open1"}, "cup", 2},
      {"bg1", {"pan1"}, "door1", 26},
      {"bg1", {"pan1", "pan2"}, "door1/fyuisx7dtyoi_1086", 55},
      {"bg2", {"use2"}, "place2", 6},
      {"bg2", {"pan9"}, "place3", 2},
      {"bg2", {"pan9", "use4"}, "place3/egg2", 2},
      {"bg2", {"pan9", "use3", "use4", "use5"}, "place3", 3},
      {"bg2", {"use12", "use13"}, "cup2", 1},
      {"bg2", {"use12", "use13", "use14"}, "cup2", 2},
      {"bg2", {"use12", "use13", "use14", "open3"}, "cup2", 3},
      {"bg2", {"pan10"}, "cup1", 2},
      {"bg2", {"pan10", "open2"}, "cup1", 3},
      {"bg2", {"open2"}, "cup1", 1},  // the shutters lie behind the cabinet's door
      {"bg2", {"pan8"}, "wrgb_1068", 25},
      {"bg3", {"use6"}, "place6", 12},
  };
  for (const auto& c : cases) {
    Level4 g;
    for (auto f : c.flags) g.level->flags().set(f);
    // The level already stood in bg1 when the flags were set, so the room must be built anew for
    // its clips to read them.
    g.rebuild(c.room);
    // The message names the last flag of the row, so a row needs at least one flag: back() on an
    // empty vector is undefined.
    EXPECT_EQ(g.frameOf(std::string("baseImage/") + c.clip), c.frame) << c.clip << " with " << c.flags.back();
  }
}

TEST(Level4Content, TheGreatClockIsBuiltAgainAtEachOfItsSteps) {
  struct Case {
    std::vector<const char*> flags;
    int frame;
    const char* live;  // the child a player can tap there
  };
  const Case cases[] = {
      {{}, 1, "hitstobj9"},
      {{"use9"}, 19, "hitstobj10"},
      {{"use9", "use10"}, 20, "zs1"},
      {{"use9", "use10", "pan1"}, 21, nullptr},
  };
  for (const auto& c : cases) {
    Level4 g;
    for (auto f : c.flags) g.level->flags().set(f);
    g.rebuild("bg1");
    EXPECT_EQ(g.frameOf("baseImage/place9"), c.frame);
    // The pedestal follows the clock's last step only: door1 stays on frame 1 while place9 is on
    // 1, 19 or 20, and stands on 26 once place9 is on 21.
    EXPECT_EQ(g.frameOf("baseImage/door1"), c.frame == 21 ? 26 : 1);
    if (c.live) {
      g.zoom(12);
      EXPECT_EQ(g.get(std::string("@level/baseImage/place9/") + c.live + ".hand"), "true") << c.frame;
    }
  }
}

TEST(Level4Content, TheLeverOpensThePedestalAndOnlyThenTheStrongboxStandsThere) {
  Level4 g;
  g.take({18, 9});
  EXPECT_FALSE(g.at("baseImage/door1/fyuisx7dtyoi_1086"));
  g.zoom(12);
  g.use(18, "baseImage/place9/hitstobj9");
  // panel_stop_mc shows as soon as the lever is used and is hidden again by the time 800 ms have
  // passed and the clock is on frame 19. The second item needs no such wait: frame 20 is there at
  // once.
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "true");
  g.wait(800);
  EXPECT_EQ(g.frameOf("baseImage/place9"), 19);
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "false");
  g.use(9, "baseImage/place9/hitstobj10");
  EXPECT_EQ(g.frameOf("baseImage/place9"), 20);
  EXPECT_FALSE(g.at("baseImage/door1/fyuisx7dtyoi_1086"));
  ASSERT_TRUE(g.tap("@level/baseImage/place9/zs1"));
  EXPECT_TRUE(g.flag("pan1"));
  EXPECT_EQ(g.frameOf("baseImage/place9"), 21);
  // The flag and the clock's frame change with the tap itself; leaving the zoom and opening the
  // pedestal take longer, so they are checked after 1200 ms.
  g.wait(1200);
  EXPECT_FALSE(g.level->mainZoomed());
  EXPECT_EQ(g.get("@level/pback_btn.visible"), "false");
  EXPECT_EQ(g.frameOf("baseImage/door1"), 26);
  g.zoom(10);
  ASSERT_TRUE(g.tap("@level/baseImage/door1/fyuisx7dtyoi_1086/zs1"));
  EXPECT_TRUE(g.flag("pan2"));
  g.wait(2000);
  ASSERT_TRUE(g.tap("@level/baseImage/door1/fyuisx7dtyoi_1086/thing20"));
  EXPECT_EQ(g.slotOf(20), 1);
}

TEST(Level4Content, RulesAreRefusedInAnotherRoomAndOnTheGalleryNamesakes) {
  Level4 g;
  g.take({12, 15, 11});
  // The gallery's teacups, nest and movement are exhibits behind glass.
  g.zoom(1);
  EXPECT_EQ(g.get("@level/baseImage/thing3.hand"), "false");
  for (auto exhibit : {"cup1", "cup2", "place3", "thing3"}) {
    EXPECT_EQ(g.get(std::string("@level/baseImage/") + exhibit + ".hand"), "false");
    // The tap does land on the exhibit. What matters is that nothing follows from it: no flag is
    // set and no item reaches the strip.
    EXPECT_TRUE(g.tap(std::string("@level/baseImage/") + exhibit)) << exhibit;
  }
  EXPECT_FALSE(g.flag("th3"));
  EXPECT_EQ(g.slotOf(3), 0);
  struct Case {
    int item, hotspot;
    const char* flag;
  };
  for (const Case& c : {Case{12, 3, "use3"}, Case{15, 12, "use12"}, Case{11, 2, "use2"}}) {
    // The rule is called directly, since a tap could not reach these workshop hotspots from the
    // gallery. The refusal must also drop the selection, which is why dummy has to read none
    // again.
    g.level->selectfun(c.item);
    g.level->hitobject(c.hotspot);
    EXPECT_FALSE(g.flag(c.flag)) << c.hotspot;
    EXPECT_EQ(g.field("dummy"), "none");
  }
  EXPECT_EQ(g.frameOf("baseImage/place3"), 1);
  EXPECT_EQ(g.frameOf("baseImage/cup2"), 1);
  EXPECT_EQ(g.slotOf(12), 1);
  EXPECT_EQ(g.slotOf(15), 2);
  // And the gallery's rules do nothing in the workshop.
  g.take({19, 4});
  g.enter("bg2");
  g.level->selectfun(19);
  g.level->hitobject(7);
  g.level->selectfun(4);
  g.level->hitobject(11);
  EXPECT_FALSE(g.flag("use7"));
  EXPECT_FALSE(g.flag("use11"));
  // Slots follow the order of taking: 12, 15, 11, 19, 4 fill 1 to 5. Had the gallery's rule used
  // up item 19 here, the strip would have closed up and item 4 would be in slot 4.
  EXPECT_EQ(g.slotOf(4), 5);
}

TEST(Level4Content, EachEggFitsOnlyItsOwnCupAndTheFullNestOpensLater) {
  Level4 g;
  g.take({12, 13, 14});
  g.enter("bg2");
  g.zoom(3);
  ASSERT_TRUE(g.tap("@level/baseImage/place3/zs1"));
  EXPECT_TRUE(g.flag("pan9"));
  struct Wrong {
    int item;
    const char* cup;
  };
  // The right cup is the item number less 9: 12 goes to hitstobj3, 13 to hitstobj4, 14 to
  // hitstobj5. Each egg is tried in a cup that is not its own, and item 5 is no egg at all.
  for (const Wrong& w : {Wrong{12, "hitstobj4"}, Wrong{13, "hitstobj5"}, Wrong{14, "hitstobj3"}, Wrong{5, "hitstobj3"}}) {
    if (w.item == 5) g.take({5});
    g.use(w.item, "baseImage/place3/" + std::string(w.cup));
  }
  for (auto f : {"use3", "use4", "use5"}) EXPECT_FALSE(g.flag(f));
  EXPECT_EQ(g.slotOf(14), 3);
  g.use(14, "baseImage/place3/hitstobj5");
  g.use(12, "baseImage/place3/hitstobj3");
  EXPECT_EQ(g.frameOf("baseImage/place3/egg1"), 2);
  EXPECT_EQ(g.frameOf("baseImage/place3/egg2"), 1);
  g.use(13, "baseImage/place3/hitstobj4");
  // The third egg does not open the nest by itself. Frame 3 and the interstitial come together,
  // 300 ms later.
  EXPECT_EQ(g.frameOf("baseImage/place3"), 2);
  EXPECT_EQ(g.interstitials(), 0);
  g.wait(300);
  EXPECT_EQ(g.frameOf("baseImage/place3"), 3);
  EXPECT_EQ(g.interstitials(), 1);
  EXPECT_EQ(g.get("@level/baseImage/place3/thing16.hand"), "true");
}

TEST(Level4Content, TheCupboardTakesAnyWeightInAnySlotAndRemembersEachOne) {
  Level4 g;
  g.take({17, 15, 16});
  g.enter("bg2");
  g.zoom(4);
  // Each slot has its own light, numbered 11 below the hotspot: hitstobj12 raises bt1 from alpha
  // 0.3 to 1, and hitstobj14 raises bt3. The weights go in as 17, 15, 16 to slots 12, 14, 13, so
  // neither order matters.
  g.use(17, "baseImage/cup2/hitstobj12");
  EXPECT_TRUE(g.flag("use12"));
  EXPECT_EQ(g.get("@level/baseImage/cup2/hitstobj12.visible"), "false");
  EXPECT_EQ(g.get("@level/baseImage/cup2/bt1.alpha"), "1");
  EXPECT_EQ(g.get("@level/baseImage/cup2/bt3.alpha"), "0.3");
  g.use(15, "baseImage/cup2/hitstobj14");
  g.rebuild("bg2");  // the filled slots stay filled
  EXPECT_EQ(g.get("@level/baseImage/cup2/hitstobj12.visible"), "false");
  EXPECT_EQ(g.get("@level/baseImage/cup2/hitstobj13.visible"), "true");
  EXPECT_EQ(g.get("@level/baseImage/cup2/bt3.alpha"), "1");
  EXPECT_EQ(g.get("@level/baseImage/cup2/bt2.alpha"), "0.3");
  g.zoom(4);
  g.use(16, "baseImage/cup2/hitstobj13");
  EXPECT_EQ(g.frameOf("baseImage/cup2"), 1);
  g.wait(300);
  EXPECT_EQ(g.frameOf("baseImage/cup2"), 2);
  EXPECT_EQ(g.interstitials(), 1);
  EXPECT_TRUE(g.at("baseImage/cup2/zp3"));
}

TEST(Level4Content, ADelayedStepLeftBehindSetsOnlyItsFlagsAndTheRoomCatchesUp) {
  Level4 g;
  g.take({12, 13, 14});
  // With two eggs recorded as placed, the one used below completes the nest and starts the delayed
  // step.
  g.set({"pan9", "use3", "use4"});
  g.enter("bg2");
  g.zoom(3);
  g.use(14, "baseImage/place3/hitstobj5");
  g.enter("bg1");  // before the nest's 300 ms are up
  g.wait(300);
  // Both rooms have a clip called place3, so a step that went by the name alone would turn the
  // gallery's copy. The interstitial still counts, and the workshop's nest reaches frame 3 when it
  // is next built.
  EXPECT_EQ(g.frameOf("baseImage/place3"), 1);  // the gallery's nest is a picture only
  EXPECT_EQ(g.interstitials(), 1);
  g.enter("bg2");
  EXPECT_EQ(g.frameOf("baseImage/place3"), 3);
}

TEST(Level4Content, TheMovementTakesItsFourWheelsInAnyOrderAndKeepsThemWhenClosed) {
  const std::vector<std::vector<int>> orders = {{5, 6, 7, 8}, {8, 6, 5, 7}, {7, 8, 6, 5}};
  const std::map<int, std::string> wheelOf = {{5, "copper_wheel"}, {6, "brass_wheel"}, {7, "steel_wheel"}, {8, "star_wheel"}};
  // Exactly the wheels put in so far show, each on its own arbor, in the
  // close-up and on the item's icon.
  auto expectWheelsShown = [&](LevelGame& g, const std::vector<int>& in) {
    // Goes through all four wheels, not just those placed, so a wheel showing too early fails as
    // well.
    for (const auto& [item, wheel] : wheelOf) {
      std::string shown = std::find(in.begin(), in.end(), item) != in.end() ? "true" : "false";
      EXPECT_EQ(g.get("@level/panel3/objj/" + wheel + ".visible"), shown) << wheel;
      EXPECT_EQ(g.get("@level/storagedevice/stobj3/" + wheel + ".visible"), shown) << wheel;
    }
  };
  for (const auto& order : orders) {
    Level4 g;
    g.take({3, 5, 6, 7, 8});
    ASSERT_TRUE(g.tap("@level/storagedevice/stobj3"));
    g.wait(500);
    expectWheelsShown(g, {});
    for (int i = 0; i < 3; ++i) {
      g.use(order[static_cast<std::size_t>(i)], "panel3/hitstobj1");
      // Frame 1 is the empty movement, so the first wheel gives 2, the second 3 and the third 4.
      // The frame counts wheels and cannot tell which they are; the visibility checks do that.
      EXPECT_EQ(g.frameOf("panel3/objj"), i + 2);
      EXPECT_EQ(g.frameOf("storagedevice/stobj3/obj3"), i + 2);
      expectWheelsShown(g, {order.begin(), order.begin() + i + 1});
    }
    EXPECT_EQ(g.get("@level/panel3/hitstobj1.visible"), "true");
    // Closed before the fourth wheel: the movement comes back to the strip as it was.
    ASSERT_TRUE(g.tap("@level/panel3/close1"));
    g.wait(500);
    EXPECT_EQ(g.get("@level/storagedevice/stobj3.visible"), "true");
    EXPECT_EQ(g.slotOf(3), 1);
    g.rebuild("bg1");
    ASSERT_TRUE(g.tap("@level/storagedevice/stobj3"));
    g.wait(500);
    EXPECT_EQ(g.frameOf("panel3/objj"), 4);
    g.use(order[3], "panel3/hitstobj1");
    expectWheelsShown(g, order);
    EXPECT_EQ(g.frameOf("panel3/objj"), 5);
    EXPECT_EQ(g.frameOf("storagedevice/stobj3/obj3"), 5);
    EXPECT_EQ(g.get("@level/panel3/hitstobj1.visible"), "false");
    // Checked after the fourth wheel: one interstitial for the whole movement, not one for each
    // wheel.
    EXPECT_EQ(g.interstitials(), 1);
    // Closed again before the sun disc is taken: the movement still stays.
    ASSERT_TRUE(g.tap("@level/panel3/close1"));
    g.wait(500);
    EXPECT_EQ(g.slotOf(3), 1);
    ASSERT_TRUE(g.tap("@level/storagedevice/stobj3"));
    g.wait(500);
    ASSERT_TRUE(g.tap("@level/panel3/objj/thing9"));
    ASSERT_TRUE(g.tap("@level/panel3/close1"));
    EXPECT_TRUE(g.flag("fr1"));
    // The movement leaves the strip only when the panel is closed after the disc has been taken.
    // Its slot 1 then passes to the disc, item 9.
    EXPECT_EQ(g.slotOf(3), 0);
    EXPECT_EQ(g.slotOf(9), 1);
  }
}

TEST(Level4Content, TheVitrineGlassGoesWhileLookedIntoAndTheCaseKeyWorksFromTheKeyhole) {
  Level4 g;
  g.take({19});
  g.zoom(1);
  EXPECT_EQ(g.get("@level/baseImage/diss.visible"), "false");
  EXPECT_EQ(g.get("@level/baseImage/diss/hitstobj7.onstage"), "false");
  EXPECT_TRUE(g.tap("@level/baseImage/thing6"));  // reachable through the open case
  g.level->pbackfun();
  EXPECT_EQ(g.get("@level/baseImage/diss.visible"), "true");
  // The glass is back at once, but the zoom needs time to run out before the next one starts.
  g.wait(500);
  g.zoom(2);
  EXPECT_EQ(g.get("@level/baseImage/diss.visible"), "true");
  g.use(19, "baseImage/diss/hitstobj7");
  EXPECT_TRUE(g.flag("use7"));
  EXPECT_EQ(g.frameOf("baseImage/diss"), 2);
  // 399 ms and then 1 ms fix the delay at 400 ms exactly: the box must not open early or late.
  g.wait(399);
  EXPECT_EQ(g.frameOf("baseImage/box"), 1);
  g.wait(1);
  EXPECT_EQ(g.frameOf("baseImage/box"), 2);
  g.wait(200);
  EXPECT_FALSE(g.level->mainZoomed());
  EXPECT_EQ(g.get("@level/hit1.visible"), "true");
  g.zoom(1);
  EXPECT_EQ(g.get("@level/baseImage/diss.visible"), "false");
  EXPECT_TRUE(g.tap("@level/baseImage/box/thing10"));
}

TEST(Level4Content, TheTowerDoorShutsTheWayBackAndEndsTheLevelOnce) {
  Level4 g;
  g.take({20});
  g.enter("bg3");
  g.use(20, "baseImage/place6/hitstobj6");
  EXPECT_TRUE(g.flag("use6"));
  // The way back goes at the moment the key is used, before the door has finished moving, so the
  // player cannot leave during the ending.
  EXPECT_EQ(g.get("@level/vback_btn1.visible"), "false");
  EXPECT_EQ(g.interstitials(), 1);
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "true");
  g.wait(600);
  EXPECT_EQ(g.frameOf("baseImage/place6"), 12);
  EXPECT_EQ(g.get("options.visible"), "false");
  g.rebuild("bg3");  // the end frame again: no second ending
  g.wait(400);
  // The rebuilt room restores place6 to its end frame from use6. Were the ending tied to reaching
  // that frame, each of these counts would be 2.
  EXPECT_EQ(g.calls("scoreFunc4"), 1);
  EXPECT_EQ(g.calls("incFunc"), 1);
  EXPECT_EQ(g.calls("stopLevelTimer4"), 1);
  g.wait(2800);
  // By now 3820 ms have passed since the key was used: 600, 20 for the rebuild, 400 and 2800.
  EXPECT_EQ(g.host->screen, "levelpage");
}

namespace {

// A rectangle in stage units, with y growing downwards, so bottom is the larger value.
struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
};

// Reads the four numbers from the object's bounds text. If the text does not parse, the sizes stay
// 0 and the minimum-size check below fails rather than passing by chance.
Box boundsOf(LevelGame& g, const std::string& path) {
  std::istringstream in(g.get(path + ".bounds"));
  Box b;
  in >> b.x >> b.y >> b.w >> b.h;
  return b;
}

}  // namespace

// At 1280 by 720 a unit of the stage is 1280 / 1147 pixels: an item lying in a
// room is at least 20 pixels (18 units) on its shorter side, and what is
// tapped in a zoom at least 44 pixels (40 units), whole on the stage and above
// the strip and the banner at the stage's foot.
TEST(Level4Content, WhatIsTappedIsBigEnoughAndClearOfTheStrip) {
  struct View {
    const char* room;
    int area;  // 0: the room unzoomed
    std::vector<const char*> flags;
    std::vector<const char*> targets;
  };
  const std::vector<View> views = {
      {"bg1", 0, {}, {"thing2", "thing5", "thing6", "thing7", "ryhnAEWDC_1082/thing11"}},
      {"bg1", 1, {}, {"thing2", "thing6", "thing7"}},
      {"bg1", 5, {}, {"thing5", "ryhnAEWDC_1082/thing11"}},
      {"bg1", 6, {}, {"thing2"}},
      {"bg1", 7, {}, {"place8/hitstobj8"}},
      {"bg1", 8, {}, {"thing7"}},
      {"bg2", 0, {}, {"thing3"}},
      {"bg2", 1, {}, {"thing3", "place2/hitstobj2", "wrgb_1068/zs1", "place3/zs1"}},
      {"bg2", 2, {}, {"place2/hitstobj2", "cup1/zs1", "place3/zs1", "cup2/hitstobj12", "cup2/hitstobj13",
                      "cup2/hitstobj14"}},
      {"bg2", 1, {"pan9"}, {"place3/hitstobj3", "place3/hitstobj4", "place3/hitstobj5"}},
      {"bg2", 2, {"pan9"}, {"place3/hitstobj3", "place3/hitstobj4", "place3/hitstobj5"}},
  };
  for (const auto& v : views) {
    Level4 g;
    for (const char* f : v.flags) g.level->flags().set(f);
    g.enter(v.room);
    if (v.area) g.zoom(v.area);
    Box tray = boundsOf(g, "@level/storagedevice/tray");
    Box prev = boundsOf(g, "@level/prev_inv");
    Box next = boundsOf(g, "@level/next_inv");
    // The stage is 659 units high and the banner takes the lowest 56, so a target must end at 603
    // or above.
    const double bannerTop = 659 - 56;
    for (const char* t : v.targets) {
      std::string where = std::string(v.room) + " area " + std::to_string(v.area) + ": " + t;
      Box b = boundsOf(g, std::string("@level/baseImage/") + t);
      // 18 units come to about 20.1 pixels and 40 units to about 44.6, just over the two limits.
      // The shorter side counts, so a long thin target does not pass on its length.
      EXPECT_GE(std::min(b.w, b.h), v.area ? 40 : 18) << where;
      // In the unzoomed room only the size matters; the remaining checks are for targets in a
      // zoom.
      if (!v.area) continue;
      EXPECT_EQ(g.automation->execute(std::string("hittable @level/baseImage/") + t).text, "true") << where;
      EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.right() <= 1147) << where;
      EXPECT_LE(b.bottom(), bannerTop) << where;
      // The strip runs from the left edge of prev_inv to the right edge of next_inv. A target that
      // shares any of that width must end above the tray; one beside it need only clear the
      // banner.
      bool overStrip = b.right() > prev.x && b.x < next.right();
      if (overStrip) {
        EXPECT_LE(b.bottom(), tray.y) << where;
      }
    }
  }
}
