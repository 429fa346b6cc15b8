/*
 * Plays level 3 through its fixture, with taps, item uses, direct flag changes and waits, and
 * reads back frames, flags, slots and recorded host calls. Many tests set flags first and then go
 * to the other room and back, because a room takes the state of its clips from the flags when it
 * is built. Item uses usually follow a zoom onto the area that holds the hotspot, and the waits
 * bracket or outlast the delays of the level. Cases in a loop each get a new game, so no flag or
 * item carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene_clip.hpp"
#include "level3_fixture.hpp"
#include "screen_box.hpp"
#include "levels/level3.hpp"

using engine_testing::Level3;
using engine_testing::screenBox;

namespace {

// The rack's inner clip has the same name as the clip around it, hence the doubled step. The
// trailing slash lets a child's name be appended directly; used without one, as in
// frameOf("baseImage/" + kRack), the path stands for the inner clip itself.
const std::string kRack = "place16/place16/";

}  // namespace

// The cast to SceneClip gives null both for a missing child and for one of another type, so these
// names must have their behaviour attached; where g.at() alone is tested, being there is enough.
// The frame totals matter because other tests expect clips to rest on their last frame, such as 8
// for place2 and 38 for place7/place7.
TEST(Level3Content, EveryClipTheLevelNamesIsThereWithItsBehaviour) {
  Level3 g;
  EXPECT_EQ(g.level->design().rooms[0].zoomFactors.size(), 14u);
  EXPECT_EQ(g.level->design().rooms[1].zoomFactors.size(), 6u);
  for (const char* name : {"place1", "place1/loc", "place2", "place3", "place7", "place8", "place8/place8", "cup",
                           "t7tuj_699", "r_696"})
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::SceneClip>(g.at(std::string("baseImage/") + name))) << name;
  EXPECT_TRUE(g.at("baseImage/thing1"));
  EXPECT_TRUE(g.at("baseImage/cup/zos2"));
  for (const char* name : {"panel1/dthgn_643", "panel2/objj", "panel3/hrstdngdtrxghncopy_650", "panel4/GHFDHG_653"})
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::SceneClip>(g.at(name))) << name;
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(g.at("panel" + std::to_string(k) + "/close1")) << k;
  for (int k = 1; k <= 19; ++k) EXPECT_TRUE(g.at("storagedevice/stobj" + std::to_string(k))) << k;
  EXPECT_EQ(g.at("storagedevice/stobj1/obj1")->totalFrames(), 6);
  EXPECT_EQ(g.at("storagedevice/stobj9")->totalFrames(), 5);
  EXPECT_EQ(g.at("baseImage/place1/loc")->totalFrames(), 27);
  EXPECT_EQ(g.at("baseImage/place2")->totalFrames(), 8);
  EXPECT_EQ(g.at("baseImage/place8/place8")->totalFrames(), 27);
  // place4 and the inner place7 are looked up only after use3 and pan1 are set and the room has
  // been left and entered again, since that is when the outer clips move to the frames that hold
  // them.
  g.level->flags().set("use3");
  g.level->flags().set("pan1");
  g.sideRoom();
  g.mainRoom();
  EXPECT_EQ(g.at("baseImage/place3/place4")->totalFrames(), 15);
  EXPECT_EQ(g.at("baseImage/place7/place7")->totalFrames(), 38);
  g.sideRoom();
  for (const char* name : {"place5", "place5/place5", "place16/place16", "place16/cup", "place16/cup1", "cup2"})
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::SceneClip>(g.at(std::string("baseImage/") + name))) << name;
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(g.at("baseImage/" + kRack + "ra" + std::to_string(k))->totalFrames(), 7) << k;
  for (const char* name : {"place16/cup/zos3", "place16/cup1/zos4", "cup2/zos5"})
    EXPECT_TRUE(g.at(std::string("baseImage/") + name)) << name;
}

// The game starts in the main room, already built without these flags, so each case leaves and
// returns to have it built from them. Nested clips need the outer one's flag as well: use4 goes
// with use3, and use7 with pan1. Clips that play when opened must come back at their end, such as
// 15 for place4, not at frame 1.
TEST(Level3Content, RoomsRestoreTheirClipsFromTheFlags) {
  struct Case {
    std::vector<const char*> flags;
    const char* clip;
    int frame;
  };
  const Case cases[] = {
      {{"use1"}, "place1", 2},           {{"use2"}, "place2", 8},
      {{"use3"}, "place3", 2},           {{"use3", "use4"}, "place3/place4", 15},
      {{"pan1"}, "place7", 2},           {{"pan1", "use7"}, "place7/place7", 38},
      {{"open1"}, "cup", 2},             {{"pan12"}, "t7tuj_699", 2},
      {{"pan11"}, "r_696", 2},
  };
  for (const auto& c : cases) {
    Level3 g;
    for (auto f : c.flags) g.level->flags().set(f);
    g.sideRoom();
    g.mainRoom();
    EXPECT_EQ(g.frameOf(std::string("baseImage/") + c.clip), c.frame) << c.clip << " with " << c.flags.back();
  }
}

// The rooms are switched with gotoAndStop so that frame 1 can be seen before any time passes. Box
// 1 has its four steps done, pan2, pan3, use9 and pv1, and goes straight to frame 5; box 2 has
// pan5 alone and stops at 2; box 3 has none and stays at 1.
TEST(Level3Content, TheBoxesComeATickAfterTheRoomAndGoStraightOnAsFarAsTheirFlagsSay) {
  Level3 g;
  for (auto f : {"use8", "pan2", "pan3", "use9", "pv1", "pan5"}) g.level->flags().set(f);
  g.level->gotoAndStop("bg2");
  g.level->gotoAndStop("bg1");
  EXPECT_EQ(g.frameOf("baseImage/place8"), 1);
  g.wait(1);
  EXPECT_EQ(g.frameOf("baseImage/place8"), 2);
  EXPECT_EQ(g.frameOf("baseImage/place8/bd1"), 5);
  EXPECT_EQ(g.frameOf("baseImage/place8/bd2"), 2);
  EXPECT_EQ(g.frameOf("baseImage/place8/bd3"), 1);
}

// A box goes from frame 1 to 2 when its lid is tapped, and to 3 when the bottom is tapped with the
// tube out. The first tap on the bottom must therefore leave both flag and frame alone. In boxes 1
// and 3 the lid and the bottom share the name zs1, so there the same path is tapped for both
// steps.
TEST(Level3Content, ABoxsFalseBottomWaitsForItsTube) {
  struct Case {
    int box;
    const char* bottom;
    int item;
    const char* flag;
  };
  const Case cases[] = {{1, "zs1", 16, "pan3"}, {2, "zss1", 15, "pan6"}, {3, "zs1", 13, "pan8"}, {4, "zsk1", 11, "pan10"}};
  for (const auto& c : cases) {
    Level3 g;
    // use8 takes the dome off the stand; the boxes can be reached only once the room has been
    // built again with it.
    g.level->flags().set("use8");
    g.sideRoom();
    g.mainRoom();
    g.zoom(9);
    const std::string box = "@level/baseImage/place8/bd" + std::to_string(c.box);
    ASSERT_TRUE(g.tap(box + "/zs1"));
    EXPECT_EQ(g.get(box + ".frame"), "2") << c.box;
    ASSERT_TRUE(g.tap(box + "/" + c.bottom));
    EXPECT_FALSE(g.flag(c.flag)) << c.box << ": the tube is still in it";
    EXPECT_EQ(g.get(box + ".frame"), "2");
    ASSERT_TRUE(g.tap(box + "/thing" + std::to_string(c.item)));
    ASSERT_TRUE(g.tap(box + "/" + c.bottom));
    EXPECT_TRUE(g.flag(c.flag)) << c.box;
    EXPECT_EQ(g.get(box + ".frame"), "3");
  }
}

// Hotspot h belongs to rack place h - 15, and a tube shows as frame item - 9, the number also kept
// in that place's kk field. Tube 16 on hotspot 16 gives ra1 frame 7, tube 11 on 19 gives ra4 frame
// 2, and tube 14 on 21 gives ra6 frame 5 with kk6 at 5. An empty place has the value 1. Any tube
// fits any place, so the value has to be stored to survive the room change.
TEST(Level3Content, TheRackTakesTheTubesInAnyOrderAndKeepsThemAcrossARoomChange) {
  Level3 g;
  g.take({16, 11, 14, 12, 13, 15});
  g.sideRoom();
  g.zoom(2);
  g.use(16, kRack + "hitstobj16");
  g.use(11, kRack + "hitstobj19");
  g.use(14, kRack + "hitstobj21");
  EXPECT_EQ(g.frameOf("baseImage/" + kRack + "ra1"), 7);
  EXPECT_EQ(g.frameOf("baseImage/" + kRack + "ra4"), 2);
  EXPECT_EQ(g.field("kk6"), "5");
  EXPECT_EQ(g.field("kk2"), "1");
  g.mainRoom();
  g.sideRoom();
  EXPECT_EQ(g.frameOf("baseImage/" + kRack + "ra1"), 7);
  EXPECT_EQ(g.frameOf("baseImage/" + kRack + "ra4"), 2);
  EXPECT_EQ(g.frameOf("baseImage/" + kRack + "ra6"), 5);
  EXPECT_EQ(g.frameOf("baseImage/" + kRack + "ra2"), 1);
  // A filled place hides its hotspot when the room is rebuilt, so a second tube cannot be put on
  // top; hotspot 17 is still empty and stays visible.
  EXPECT_EQ(g.get("@level/baseImage/" + kRack + "hitstobj19.visible"), "false");
  EXPECT_EQ(g.get("@level/baseImage/" + kRack + "hitstobj17.visible"), "true");
  g.zoom(2);
  EXPECT_EQ(g.automation->execute("hittable @level/baseImage/" + kRack + "hitstobj19").text, "false");  // filled
  g.use(12, kRack + "hitstobj18");
  g.use(13, kRack + "hitstobj20");
  // Five of the six places are filled here, so nothing may count as complete yet.
  EXPECT_EQ(g.host->interstitials, 0);
  g.use(15, kRack + "hitstobj17");
  EXPECT_EQ(g.host->interstitials, 1);  // at once, before the drawer opens
  EXPECT_EQ(g.frameOf("baseImage/" + kRack), 1);
  g.wait(300);
  EXPECT_EQ(g.frameOf("baseImage/" + kRack), 2);
  EXPECT_EQ(g.get("@level/baseImage/" + kRack + "thing10.hand"), "true");
  EXPECT_EQ(g.frameOf("baseImage/" + kRack + "ra5"), 4);
  g.mainRoom();
  g.sideRoom();
  EXPECT_EQ(g.frameOf("baseImage/" + kRack), 2);
}

// The pan flags bring the four boxes to frame 3, bottom open and ready for paint. Painting moves a
// box to 4. The order used here, boxes 2, 4, 1 and 3, shows that the pot counts uses and does not
// care which box comes first.
TEST(Level3Content, ThePaintPotServesFourBoxesAndIsEmptyAfterTheFourth) {
  Level3 g;
  for (auto f : {"use8", "pan2", "pan3", "pan5", "pan6", "pan7", "pan8", "pan9", "pan10"}) g.level->flags().set(f);
  g.take({9, 4});
  g.sideRoom();
  g.mainRoom();
  g.wait(1);
  g.zoom(9);
  const char* emblems[] = {"bd2/hitstobj10", "bd4/hitstobj12", "bd1/hitstobj9"};
  int frame = 1;
  for (auto e : emblems) {
    g.use(9, std::string("place8/") + e);
    // The pot's icon steps from 1 to 2, 3 and 4 over the first three uses, so the expected frame
    // is raised before it is compared.
    EXPECT_EQ(g.frameOf("storagedevice/stobj9"), ++frame) << e;
    EXPECT_EQ(g.slotOf(9), 1) << e << ": kept for the next box";
    // The pot is kept but the selection is dropped, so it must be selected again for the next box.
    EXPECT_EQ(g.field("dummy"), "none") << e;
  }
  EXPECT_TRUE(g.flag("use10"));
  EXPECT_EQ(g.frameOf("baseImage/place8/bd4"), 4);
  g.use(9, "place8/bd3/hitstobj11");
  EXPECT_EQ(g.slotOf(9), 0);
  // Item 4 was in the second slot; it moves up to the first when the empty pot leaves the strip.
  EXPECT_EQ(g.slotOf(4), 1);
  EXPECT_EQ(g.get("@level/storagedevice/stobj9.visible"), "false");
  EXPECT_EQ(g.frameOf("baseImage/place8/bd3"), 4);
}

// Two keys on two keyholes give four cases, each with both keys in the strip. One use must consume
// the key that was used and leave the other, which then stands in slot 1 whichever key went.
TEST(Level3Content, EitherBrassKeyOpensEitherKeyhole) {
  struct Case {
    int item;
    int area;
    const char* hotspot;
    const char* flag;
    const char* clip;
    int opened;
  };
  const Case cases[] = {
      {17, 3, "place2/hitstobj2", "use2", "place2", 8},
      {18, 3, "place2/hitstobj2", "use2", "place2", 8},
      {17, 4, "place3/hitstobj3", "use3", "place3", 2},
      {18, 4, "place3/hitstobj3", "use3", "place3", 2},
  };
  for (const auto& c : cases) {
    Level3 g;
    g.take({17, 18});
    g.zoom(c.area);
    g.use(c.item, c.hotspot);
    EXPECT_TRUE(g.flag(c.flag)) << c.item << " on " << c.hotspot;
    EXPECT_EQ(g.slotOf(c.item), 0);
    EXPECT_EQ(g.slotOf(c.item == 17 ? 18 : 17), 1);
    // The cupboard needs time to play to frame 8, so the frame is read after the delay while the
    // flag is already true before it.
    g.wait(400);
    EXPECT_EQ(g.frameOf(std::string("baseImage/") + c.clip), c.opened) << c.item << " on " << c.hotspot;
  }
  Level3 wrong;
  wrong.take({19});
  wrong.zoom(3);
  wrong.use(19, "place2/hitstobj2");  // the star key fits the hatch, not the cupboard
  EXPECT_FALSE(wrong.flag("use2"));
  EXPECT_EQ(wrong.slotOf(19), 1);
}

// The icon in the strip mirrors what is left in the case. Taking gem 7 alone and closing the panel
// must bring the case back with gem 6 drawn and gem 7 gone; fr2 is set, and the case leaves for
// good, only at a close with both gems out.
TEST(Level3Content, TheCaseComesBackShowingTheGemStillInside) {
  Level3 g;
  g.take({2});
  g.level->flags().set("use7");
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj2"));
  g.wait(500);
  // Moving the clip by hand skips the lock's puzzle, and the icon has to follow to frame 2 at
  // once.
  g.at("panel2/objj")->gotoAndStop(2);  // as the lock's success does
  EXPECT_EQ(g.frameOf("storagedevice/stobj2/obj2"), 2);
  ASSERT_TRUE(g.tap("@level/panel2/objj/thing7"));
  ASSERT_TRUE(g.tap("@level/panel2/close1"));
  g.wait(500);
  EXPECT_EQ(g.slotOf(2), 1);
  EXPECT_EQ(g.get("@level/storagedevice/stobj2.visible"), "true");
  EXPECT_EQ(g.frameOf("storagedevice/stobj2/obj2"), 2);
  EXPECT_EQ(g.get("@level/storagedevice/stobj2/obj2/thing6.visible"), "true");
  EXPECT_EQ(g.get("@level/storagedevice/stobj2/obj2/thing7.visible"), "false");
  EXPECT_FALSE(g.flag("fr2"));
  // Nothing in the icon hands a gem over.
  EXPECT_EQ(g.get("@level/storagedevice/stobj2/obj2/thing6.hand"), "false");
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj2"));
  g.wait(500);
  ASSERT_TRUE(g.tap("@level/panel2/objj/thing6"));
  ASSERT_TRUE(g.tap("@level/panel2/close1"));
  EXPECT_TRUE(g.flag("fr2"));
  EXPECT_EQ(g.slotOf(2), 0);
  // With the case gone the strip closes up: gem 7, taken first, is in slot 1 and gem 6 behind it.
  EXPECT_EQ(g.slotOf(6), 2);
  EXPECT_EQ(g.slotOf(7), 1);
}

// Each tap moves the box on by one frame, so four taps lead from 1 to 5 and the fifth to 6, where
// the key can be taken. The count must survive closing: after reopening, a single tap is enough.
TEST(Level3Content, TheNestedBoxWantsFiveTapsAndLeavesOnceItsKeyIsOut) {
  Level3 g;
  g.take({1});
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj1"));
  g.wait(500);
  for (int i = 1; i <= 4; ++i) ASSERT_TRUE(g.tap("@level/panel1/dthgn_643/zs1")) << i;
  EXPECT_EQ(g.frameOf("storagedevice/stobj1/obj1"), 5);
  ASSERT_TRUE(g.tap("@level/panel1/close1"));  // closed before the key is out: it comes back
  g.wait(500);
  EXPECT_EQ(g.slotOf(1), 1);
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj1"));
  g.wait(500);
  ASSERT_TRUE(g.tap("@level/panel1/dthgn_643/zs1"));
  EXPECT_EQ(g.frameOf("storagedevice/stobj1/obj1"), 6);
  ASSERT_TRUE(g.tap("@level/panel1/dthgn_643/thing5"));
  ASSERT_TRUE(g.tap("@level/panel1/close1"));
  EXPECT_TRUE(g.flag("fr1"));
  EXPECT_EQ(g.slotOf(1), 0);
  EXPECT_EQ(g.slotOf(5), 1);
}

TEST(Level3Content, TheSmallDoorsAreaGoesOnceItIsOpenAlsoAfterComingBack) {
  Level3 g;
  g.sideRoom();
  EXPECT_EQ(g.get("@level/hit3.visible"), "true");
  g.zoom(3);
  // The flag is set while the area is zoomed in, in place of opening the door by play. The way out
  // through pbackfunk then has to hide hit3 itself, since the room is not rebuilt; the later room
  // change checks the other way of hiding it.
  g.level->flags().set("open2");
  g.level->pbackfunk();
  g.wait(500);
  EXPECT_EQ(g.get("@level/hit3.visible"), "false");
  EXPECT_EQ(g.get("@level/hit4.visible"), "true");
  g.mainRoom();
  g.sideRoom();
  EXPECT_EQ(g.get("@level/hit3.visible"), "false");
  EXPECT_EQ(g.get("@level/hit5.visible"), "true");
}

// The small door shows what its lock still waits for: each lamp lights for
// its own step only, as the side room is built, and the door's other state
// (the switch thrown, the safe's lamp lit) comes with its opening.
TEST(Level3Content, TheSmallDoorsLampsLightForTheStepsItsLockWaitsFor) {
  // Frame 2 is a lit lamp and 1 a dark one. pan3 belongs to ready1 and use1 to ready2, so the
  // single-flag cases would catch lamps that are swapped or wired together.
  struct Case {
    std::vector<const char*> flags;
    int boxLamp, lanternLamp;
  };
  const Case cases[] = {
      {{}, 1, 1},
      {{"pan3"}, 2, 1},
      {{"use1"}, 1, 2},
      {{"pan3", "use1"}, 2, 2},
  };
  for (const auto& c : cases) {
    Level3 g;
    for (auto f : c.flags) g.level->flags().set(f);
    g.sideRoom();
    // back() must not be called on an empty vector, so the case without flags gets its own label.
    const std::string with = c.flags.empty() ? "no flag" : c.flags.back();
    EXPECT_EQ(g.frameOf("baseImage/place16/cup"), 1) << with;
    EXPECT_EQ(g.frameOf("baseImage/place16/cup/ready1"), c.boxLamp) << with;
    EXPECT_EQ(g.frameOf("baseImage/place16/cup/ready2"), c.lanternLamp) << with;
  }
}

// The room changes about 1000 after the tap: after 999 it is still bg1, and by 1001 it is bg2, for
// either doorway.
TEST(Level3Content, BothDoorwaysLeadIntoTheSideRoom) {
  for (int area : {5, 10}) {
    Level3 g;
    ASSERT_TRUE(g.tap("@level/hit" + std::to_string(area)));
    g.wait(999);
    EXPECT_EQ(g.field("room"), "bg1") << area;
    g.wait(2);
    EXPECT_EQ(g.field("room"), "bg2") << area;
  }
}

// Run once with each gem first, since the door counts gems in kk7 and must not depend on their
// order. The first sets use5 and shows frame 2 inside the closed door; the second sets use6 and
// pv7, opens it and starts the end of the level. A room change between the two checks that the
// count is kept.
TEST(Level3Content, TheDoorOpensAtTheSecondGemWhateverCameBetweenAndEndsTheLevelOnce) {
  for (int first : {6, 7}) {
    Level3 g;
    g.take({6, 7});
    g.level->selectfun(first);
    // The rule is called directly in the room without the door: the gem must not be counted,
    // though the selection is dropped.
    g.level->hitobject(5);  // the mask's rule does nothing in the gallery
    EXPECT_EQ(g.field("kk7"), "0");
    EXPECT_EQ(g.field("dummy"), "none");
    g.sideRoom();
    g.zoom(1);
    g.use(first, "place5/hitstobj5");
    EXPECT_EQ(g.field("kk7"), "1") << first;
    EXPECT_TRUE(g.flag("use5"));
    EXPECT_FALSE(g.flag("pv7"));
    EXPECT_EQ(g.frameOf("baseImage/place5"), 1);
    EXPECT_EQ(g.host->interstitials, 0);
    g.mainRoom();
    g.sideRoom();
    EXPECT_EQ(g.frameOf("baseImage/place5/place5"), 2);
    g.zoom(1);
    g.use(first == 6 ? 7 : 6, "place5/hitstobj5");
    EXPECT_TRUE(g.flag("pv7"));
    EXPECT_TRUE(g.flag("use6"));
    EXPECT_EQ(g.frameOf("baseImage/place5"), 2);
    EXPECT_EQ(g.host->interstitials, 1);
    EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "true");
    EXPECT_EQ(g.get("options.visible"), "false");
    // 399 and then 2 more bracket a delay of 400: no score just before it, exactly one just after.
    g.wait(399);
    EXPECT_EQ(g.calls("scoreFunc3"), 0);
    g.wait(2);
    EXPECT_EQ(g.calls("stopLevelTimer3"), 1);
    EXPECT_EQ(g.calls("scoreFunc3"), 1);
    EXPECT_EQ(g.calls("incFunc"), 1);
    g.wait(100);  // the zoom-out ends with the room held for the way out
    EXPECT_EQ(g.get("@level/vback_btn.visible"), "false");
    EXPECT_EQ(g.get("@level/stop_mc.visible"), "true");
    EXPECT_EQ(g.field("smybackk"), "false");
    // The room built again during the banner does not end the level twice.
    g.level->gotoAndStop("bg1");
    g.level->gotoAndStop("bg2");
    EXPECT_EQ(g.frameOf("baseImage/place5"), 2);
    // Long enough for the banner to end, so that a second ending started by the rebuilt room would
    // show up in the counts.
    g.wait(3000);
    EXPECT_EQ(g.calls("scoreFunc3"), 1);
    EXPECT_EQ(g.calls("incFunc"), 1);
    EXPECT_EQ(g.calls("showScreen levelpage"), 1);
  }
}

// panel_stop_mc must be up right after the use and down again when the work is over, or the player
// could act on half-moved clips or stay locked out. The wait of 1500 outlasts the animations
// listed. `before` holds flags that make a nested target exist, such as use3 for the hotspot
// inside place3.
TEST(Level3Content, TheLanternsLensAndTheChiselBlockInputWhileTheyWork) {
  struct Case {
    int item;
    int area;
    const char* hotspot;
    const char* clip;
    int endFrame;
    std::vector<const char*> before;
  };
  const Case cases[] = {
      {10, 2, "place1/hitstobj1", "place1", 2, {}},
      {8, 6, "place7/place7/hitstobj7", "place7/place7", 38, {"pan1"}},
      {5, 9, "place8/hitstobj8", "place8", 2, {}},
      {19, 4, "place3/place4/hitstobj4", "place3/place4", 15, {"use3"}},
  };
  for (const auto& c : cases) {
    Level3 g;
    for (auto f : c.before) g.level->flags().set(f);
    g.sideRoom();
    g.mainRoom();
    g.take({c.item});
    g.zoom(c.area);
    g.use(c.item, c.hotspot);
    EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "true") << c.hotspot;
    g.wait(1500);
    EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "false") << c.hotspot;
    EXPECT_EQ(g.frameOf(std::string("baseImage/") + c.clip), c.endFrame) << c.hotspot;
  }
}

TEST(Level3Content, TheRacksDrawerOpensFromItsFlagWhenThePlayerLeftBeforeItsDelay) {
  Level3 g;
  // Hotspots 16 to 20 give use16 to use20 and kk1 to kk5 the values 2 to 6, which is how tubes 11
  // to 15 would have been recorded. Tube 16 on hotspot 21 is then the sixth and shows as frame 7
  // in ra6.
  for (int h = 16; h <= 20; ++h) {  // five tubes in already
    g.level->flags().set("use" + std::to_string(h));
    g.level->flags().setValue("kk" + std::to_string(h - 15), h - 14);
  }
  g.take({16});
  g.sideRoom();
  g.zoom(2);
  g.use(16, kRack + "hitstobj21");
  EXPECT_EQ(g.host->interstitials, 1);
  g.mainRoom();  // gone before the drawer opens
  // The delay runs out while the rack does not exist, so the late step has no clip to move. The
  // drawer must open from the stored state when the side room is built again.
  g.wait(300);
  EXPECT_EQ(g.field("room"), "bg1");
  EXPECT_FALSE(g.at("baseImage/place16"));
  g.sideRoom();
  EXPECT_EQ(g.frameOf("baseImage/" + kRack), 2);
  EXPECT_EQ(g.frameOf("baseImage/" + kRack + "ra6"), 7);
  EXPECT_EQ(g.frameOf("baseImage/" + kRack + "ra1"), 2);
  EXPECT_EQ(g.get("@level/baseImage/" + kRack + "thing10.visible"), "true");
}

// Two limits are used: a shorter side of at least 20 to be seen from the room, and of at least 44
// to be tapped in the zoom. In the zoom a target must also end above the top of the item strip, or
// the strip would cover it.
TEST(Level3Content, TheStandsBoxesAndTubesShowFromTheGalleryAndAreFairTargetsInItsZoom) {
  const std::string stand = "@level/baseImage/place8/";
  const char* boxes[] = {"bd1", "bd2", "bd3", "bd4"};
  const char* tubes[] = {"bd1/thing16", "bd2/thing15", "bd3/thing13", "bd4/thing11"};
  {
    // The key's socket, and the closed boxes once the dome is off.
    Level3 g;
    g.zoom(9);
    const auto socket = screenBox(g, stand + "hitstobj8");
    EXPECT_GE(socket.shorter(), 44);
    EXPECT_LE(socket.bottom(), screenBox(g, "@level/storagedevice/tray").y);
    g.level->flags().set("use8");
    g.sideRoom();
    g.mainRoom();
    g.wait(1);
    for (auto box : boxes) EXPECT_GE(screenBox(g, stand + box + "/zs1").shorter(), 20) << box;
  }
  Level3 g;
  // With use8 and each box's first flag set, but none of the bottoms opened, the four boxes stand
  // on frame 2 with their tubes still inside.
  for (auto f : {"use8", "pan2", "pan5", "pan7", "pan9"}) g.level->flags().set(f);
  g.sideRoom();
  g.mainRoom();
  g.wait(1);
  for (auto tube : tubes) EXPECT_GE(screenBox(g, stand + tube).shorter(), 20) << tube << " in the gallery";
  g.zoom(9);
  const double stripTop = screenBox(g, "@level/storagedevice/tray").y;
  ASSERT_GT(stripTop, 0);
  for (auto tube : tubes) {
    const auto b = screenBox(g, stand + tube);
    EXPECT_GE(b.shorter(), 44) << tube;
    EXPECT_LE(b.bottom(), stripTop) << tube;
    EXPECT_TRUE(engine_testing::hittable(g, stand + tube)) << tube;
  }
}
