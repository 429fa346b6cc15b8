/*
 * Plays level 2 through taps, direct calls and preset flags, then reads back frames, visibility,
 * strip slots and the calls made to the host. Tests build their own level, so no state carries
 * over. Flags set by hand show once the main room is rebuilt, which is why reenterMainRoom follows
 * them. Taps inside a place come after a zoom to it, and delayed steps need the clock moved on
 * with wait.
 */
#include <gtest/gtest.h>

#include "engine/scene_clip.hpp"
#include "engine_fixture.hpp"
#include "levels/level2.hpp"

using engine_testing::LevelGame;

namespace {

struct Level2 : LevelGame {
  Level2() : LevelGame(engine_testing::gameLibrary(), levels::registerLevel2, "level2") {}
  // Area numbers are counted per room, so bg2 goes to phitfunk and the main room to phitfun. The
  // wait lets the zoom settle before the next tap.
  void zoom(int area) {
    level->roomLabel() == "bg2" ? level->phitfunk(area) : level->phitfun(area);
    wait(1000);
  }
  // Puts the item's inner icon on frame 2 by hand, which the door's rule takes as the item having
  // been read. For item 2 the path is storagedevice/stobj2/obj2.
  void examine(int item) {
    level->find("storagedevice/stobj" + std::to_string(item) + "/obj" + std::to_string(item))->gotoAndStop(2);
  }
  // Leaves and returns so that the main room's clips are built anew from the current flags.
  void reenterMainRoom() {
    level->gotoAndStop("bg2");
    level->gotoAndStop("bg1");
  }
  // Selection comes first, because the hotspot acts on the selected item. A failed ASSERT leaves
  // just this helper, and the calling test runs on.
  void use(int item, const std::string& hotspot) {
    ASSERT_TRUE(tap("@level/storagedevice/stobj" + std::to_string(item)));
    ASSERT_TRUE(tap("@level/" + hotspot)) << hotspot;
  }
};

}  // namespace

TEST(Level2Content, EveryClipTheLevelNamesIsThereWithItsBehaviour) {
  Level2 g;
  EXPECT_EQ(g.level->design().rooms[0].zoomFactors.size(), 15u);
  // Unlike a plain lookup, the cast also fails when a clip is there but lacks the SceneClip
  // behaviour.
  for (const char* name : {"place3", "place4", "place5", "place6", "puz", "puz2", "box", "cq", "cq1", "jhstfb_194",
                           "aw_198", "i_190", "place5/loc", "place6/loc", "place6/pla"})
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::SceneClip>(g.at(std::string("baseImage/") + name))) << name;
  EXPECT_TRUE(g.at("baseImage/diss"));
  for (const char* name : {"panel1/tg_136", "panel2/fvcopy2_140", "panel3/hrstdngdtrxghn_111", "panel4/objj",
                           "panel5/_8tujm_148", "panel4"})
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::SceneClip>(g.at(name))) << name;
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(g.at("panel" + std::to_string(k) + "/close1")) << k;
  for (int k = 1; k <= 12; ++k) EXPECT_TRUE(g.at("storagedevice/stobj" + std::to_string(k))) << k;
  for (int k = 1; k <= 5; ++k)
    EXPECT_TRUE(g.at("storagedevice/stobj" + std::to_string(k) + "/obj" + std::to_string(k))) << k;
  EXPECT_EQ(g.at("storagedevice/stobj4/obj4")->totalFrames(), 4);
  for (int k = 1; k <= 15; ++k) EXPECT_EQ(g.get("@level/hit" + std::to_string(k) + ".hand"), "true") << k;
  // The side room's clips are looked up after the move there. Their 76 and 55 frames are the end
  // points that the door test waits for.
  g.level->gotoAndStop("bg2");
  for (const char* name : {"place1", "door"})
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::SceneClip>(g.at(std::string("baseImage/") + name))) << name;
  EXPECT_EQ(g.frameOf("baseImage/place1"), 1);
  EXPECT_EQ(g.at("baseImage/place1")->totalFrames(), 76);
  EXPECT_EQ(g.at("baseImage/door")->totalFrames(), 55);
}

// Nothing is done after construction, so the label must be requested while the level is being set
// up.
TEST(Level2Content, TheBannerAsksForItsLabel) {
  Level2 g;
  auto& calls = g.host->calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "locText18 IDS_TR_LEVEL_COMPLETED="), calls.end());
}

TEST(Level2Content, EveryRoomClipShowsTheStateItsFlagsRecord) {
  struct Case {
    std::vector<const char*> flags;
    const char* clip;
    int frame;
  };
  // Flags combine: pan3 alone puts cq on frame 2, and pan2 on top of it gives 3.
  const Case cases[] = {
      {{"pan1"}, "aw_198", 2},          {{"pan5"}, "i_190", 2},
      {{"pan3"}, "jhstfb_194", 2},      {{"pan3"}, "cq", 2},
      {{"pan3", "pan2"}, "cq", 3},      {{"pan4"}, "cq1", 2},
      {{"use4"}, "place4", 15},         {{"use4", "pan4"}, "place4", 16},
      {{"use5"}, "place5", 2},          {{"use5", "pan7"}, "place5", 3},
      {{"use6"}, "place6", 2},          {{"use6", "pan6"}, "place6/pla", 2},
      {{"use3"}, "place3", 2},          {{"use3", "open2"}, "place3", 3},
      {{"open1"}, "puz", 2},            {{"open3"}, "puz2", 2},
      {{"open5"}, "box", 2},            {{"open2"}, "place3", 1},  // the board is behind locked doors
  };
  for (const auto& c : cases) {
    Level2 g;
    for (auto f : c.flags) g.level->flags().set(f);
    g.reenterMainRoom();
    EXPECT_EQ(g.frameOf(std::string("baseImage/") + c.clip), c.frame) << c.clip << " with " << c.flags.back();
  }
}

TEST(Level2Content, TakenPickupsStayHiddenInTheRebuiltRoom) {
  Level2 g;
  // The pan and open flags bring the containers to their opened frames and the th flags mark the
  // contents as taken, so th9 must hide thing9 although pan1 has opened aw_198.
  for (auto f : {"pan1", "pan5", "pan3", "pan2", "open1", "open3", "open5", "th9", "th2", "th7", "th4", "th11", "th8"})
    g.level->flags().set(f);
  g.reenterMainRoom();
  for (auto path : {"aw_198/thing9", "i_190/thing2", "cq/thing7", "puz/thing4", "puz2/thing11", "box/thing8"})
    EXPECT_EQ(g.get(std::string("@level/baseImage/") + path + ".visible"), "false") << path;
}

TEST(Level2Content, TheDoorOpensOnlyInTheSideRoomAndOnlyOnceTheScrollIsRead) {
  Level2 g;
  // Taken in this order, the items fill slots 1, 2 and 3. Once the door has used up 2 and 6, item
  // 1 moves from slot 3 to 1; slot 0 means no longer held.
  g.take({2, 6, 1});
  g.level->selectfun(6);
  // Calls the door's rule from the wrong room: no flag is set, but the selection is dropped.
  g.level->hitobject(2);  // in the main room
  EXPECT_FALSE(g.flag("use2"));
  EXPECT_EQ(g.field("dummy"), "none");
  g.level->gotoAndStop("bg2");
  g.zoom(1);
  g.use(6, "baseImage/place1/hitstobj2");  // the scroll not read yet
  EXPECT_FALSE(g.flag("use2"));
  EXPECT_EQ(g.slotOf(6), 2);
  g.examine(2);
  g.use(6, "baseImage/place1/hitstobj2");
  EXPECT_TRUE(g.flag("use2"));
  EXPECT_EQ(g.slotOf(6), 0);
  EXPECT_EQ(g.slotOf(2), 0);
  EXPECT_EQ(g.slotOf(1), 1);
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "true");
}

TEST(Level2Content, TheOpeningDoorShutsTheWayBackAndEndsTheLevel) {
  Level2 g;
  g.take({2, 6});
  g.examine(2);
  g.level->gotoAndStop("bg2");
  g.zoom(1);
  g.use(6, "baseImage/place1/hitstobj2");
  const double frame = 1000.0 / 30;
  auto until = [&](const std::string& clip, int f) {
    // Steps one frame at a time so that a check can fall on an exact frame. The limit of 200 steps
    // turns an animation that never arrives into a failed check instead of an endless loop.
    for (int i = 0; i < 200 && g.frameOf(clip) < f; ++i) g.wait(frame);
  };
  until("baseImage/place1", 74);
  EXPECT_EQ(g.get("@level/vback_btn.visible"), "true");
  EXPECT_EQ(g.frameOf("baseImage/door"), 1);
  until("baseImage/place1", 75);  // the side room's back button goes and the leaves start
  EXPECT_EQ(g.get("@level/vback_btn.visible"), "false");
  EXPECT_EQ(g.frameOf("baseImage/door"), 2);
  until("baseImage/door", 54);
  EXPECT_EQ(g.get("options.visible"), "true");
  until("baseImage/door", 55);
  g.wait(10 * frame);
  EXPECT_EQ(g.frameOf("baseImage/place1"), 76);
  EXPECT_EQ(g.frameOf("baseImage/door"), 55);
  EXPECT_EQ(g.get("options.visible"), "false");
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "true");
  // Ten frames, about 333, have already passed since the door's last one; the remainder brings the
  // total to 400, by which time incFunc has been called.
  g.wait(400 - 10 * frame);
  EXPECT_EQ(g.host->calls.back(), "incFunc");
  g.wait(2800);
  EXPECT_EQ(g.host->calls.back(), "showScreen levelpage");
}

TEST(Level2Content, TheChestWantsSunSunThenFourMoonsAndForgetsAHalfDoneTry) {
  Level2 g;
  g.level->flags().set("use5");
  g.reenterMainRoom();
  g.zoom(6);
  auto chest = std::dynamic_pointer_cast<engine::SceneClip>(g.at("baseImage/place5"));
  ASSERT_TRUE(chest);
  for (auto b : {"s1", "s1", "s2"}) ASSERT_TRUE(g.tap(std::string("@level/baseImage/place5/") + b));
  EXPECT_EQ(chest->sequencePosition(), 3);
  // The wrong tap resets to 0, not 1, so it does not count as the first sun of a new try.
  ASSERT_TRUE(g.tap("@level/baseImage/place5/s1"));  // a sun where a moon belongs
  EXPECT_EQ(chest->sequencePosition(), 0);
  for (auto b : {"s1", "s1", "s2", "s2"}) ASSERT_TRUE(g.tap(std::string("@level/baseImage/place5/") + b));
  g.reenterMainRoom();
  g.zoom(6);
  // Fetched again so that the position is read from the clip in the rebuilt room, not from the
  // earlier one.
  chest = std::dynamic_pointer_cast<engine::SceneClip>(g.at("baseImage/place5"));
  EXPECT_EQ(chest->sequencePosition(), 0);
  // Five of the six right taps leave the flag unset. The sixth sets it at once, and the new frame
  // is checked 300 later.
  for (auto b : {"s1", "s1", "s2", "s2", "s2"}) ASSERT_TRUE(g.tap(std::string("@level/baseImage/place5/") + b));
  EXPECT_FALSE(g.flag("pan7"));
  ASSERT_TRUE(g.tap("@level/baseImage/place5/s2"));
  EXPECT_TRUE(g.flag("pan7"));
  ASSERT_TRUE(g.tap("@level/baseImage/place5/s1"));  // after the last, taps do nothing
  EXPECT_EQ(chest->sequencePosition(), 6);
  g.wait(300);
  EXPECT_EQ(g.frameOf("baseImage/place5"), 3);
  EXPECT_EQ(g.get("@level/baseImage/place5/thing12.hand"), "true");
}

TEST(Level2Content, TheGongGivesItsShardAtTheFifthStrikeAndNotAgain) {
  Level2 g;
  g.take({7});
  g.zoom(7);
  g.use(7, "baseImage/place6/hitstobj6");
  EXPECT_TRUE(g.flag("use6"));
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "true");
  g.wait(1000);
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "false");
  EXPECT_EQ(g.frameOf("baseImage/place6"), 2);
  // Four strikes leave the inner clip on frame 1 and the fifth moves it. A sixth is accepted as a
  // tap but not counted, so the total stays 5.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(g.tap("@level/baseImage/place6/zs1"));
  EXPECT_EQ(g.frameOf("baseImage/place6/pla"), 1);
  ASSERT_TRUE(g.tap("@level/baseImage/place6/zs1"));
  EXPECT_TRUE(g.flag("pan6"));
  EXPECT_EQ(g.frameOf("baseImage/place6/pla"), 2);
  ASSERT_TRUE(g.tap("@level/baseImage/place6/zs1"));
  auto gong = std::dynamic_pointer_cast<engine::SceneClip>(g.at("baseImage/place6"));
  EXPECT_EQ(gong->tapsCounted(), 5);
}

TEST(Level2Content, TheCasketLeavesTheStripOnlyOnceTheTabletIsOut) {
  Level2 g;
  g.take({4, 9});
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj4"));
  g.wait(500);
  ASSERT_TRUE(g.tap("@level/panel4/close1"));
  g.wait(500);
  EXPECT_EQ(g.slotOf(4), 1);
  EXPECT_EQ(g.get("@level/storagedevice/stobj4.visible"), "true");

  ASSERT_TRUE(g.tap("@level/storagedevice/stobj4"));
  g.wait(500);
  g.use(9, "panel4/hitstobj1");
  EXPECT_TRUE(g.flag("use1"));
  EXPECT_EQ(g.host->interstitials, 1);
  EXPECT_EQ(g.get("@level/panel4/hitstobj1.visible"), "false");
  // The strip icon has to follow the panel: when objj is on frame 20, obj4 is on its last frame,
  // 4.
  g.wait(700);
  EXPECT_EQ(g.frameOf("panel4/objj"), 20);
  EXPECT_EQ(g.frameOf("storagedevice/stobj4/obj4"), 4);
  ASSERT_TRUE(g.tap("@level/panel4/objj/thing3"));
  ASSERT_TRUE(g.tap("@level/panel4/close1"));
  // With thing3 out, closing the panel gives up the casket, and the tablet is left in slot 1.
  EXPECT_TRUE(g.flag("fr2"));
  EXPECT_EQ(g.slotOf(4), 0);
  EXPECT_EQ(g.slotOf(3), 1);
}

TEST(Level2Content, TheFuseLightsTheGalleryAndTheReliefMovesTheViewToTheCabinet) {
  Level2 g;
  g.take({11});
  g.zoom(12);
  g.use(11, "baseImage/place4/hitstobj4");
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "true");
  g.wait(500);
  EXPECT_EQ(g.frameOf("baseImage/place4"), 15);
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "false");
  ASSERT_TRUE(g.tap("@level/baseImage/place4/zs1"));
  EXPECT_TRUE(g.flag("pan4"));
  EXPECT_EQ(g.frameOf("baseImage/cq1"), 2);
  EXPECT_EQ(g.frameOf("baseImage/place4"), 16);

  g.level->pbackfun();
  g.wait(500);
  g.zoom(4);
  ASSERT_TRUE(g.tap("@level/baseImage/jhstfb_194/zs1"));
  EXPECT_TRUE(g.flag("pan3"));
  // The 500 and 1000 match the waits used elsewhere for zooming out and in, here after a lead of
  // 100. The test makes no zoom call: the level itself goes from area 4 to 3, where cq can be
  // tapped.
  g.wait(100 + 500 + 1000);
  EXPECT_EQ(g.field("pzhbg1"), "3");
  EXPECT_EQ(g.frameOf("baseImage/cq"), 2);
  EXPECT_EQ(g.get("@level/pback_btn.visible"), "true");
  EXPECT_TRUE(g.tap("@level/baseImage/cq/zs1"));
  EXPECT_TRUE(g.flag("pan2"));
}
