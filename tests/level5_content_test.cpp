/*
 * Plays level 5 on the engine and checks what its tables promise: the frames clips stand on, the
 * flags that get set, the strip's slots and the calls made to the host. Each test builds a game of
 * its own, brings it to a state by taps or by setting flags and entering a room, waits for the
 * animations and then reads the result. The same flags are reached both ways, so a clip must end
 * on one frame whether its step was just played or its room was entered afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene_clip.hpp"
#include "engine_fixture.hpp"
#include "screen_box.hpp"
#include "levels/level5.hpp"

using engine_testing::LevelGame;

namespace {

// Adds level 5's moves to the shared game fixture. An ASSERT inside a helper ends that helper and
// not the test calling it, so a failed use() is reported while the test runs on.
struct Level5 : LevelGame {
  Level5() : LevelGame(engine_testing::gameLibrary(), levels::registerLevel5, "level5") {}
  // Area numbers belong to a room, so the handler is picked by the room shown at the time of the
  // call. From a fresh level, zoom(4) then zoom(7) goes through phitfun(4) into the vestibule and
  // then through phitfunk(7) there.
  void zoom(int area) {
    level->roomLabel() == "bg2" ? level->phitfunk(area) : level->phitfun(area);
    wait(1000);
  }
  // Jumps to a room without its door or zoom, for tests that want the room laid out from flags
  // already set.
  void enter(const char* room) {
    level->gotoAndStop(room);
    wait(10);
  }
  void set(std::initializer_list<const char*> flags) {
    for (const char* f : flags) level->flags().set(f);
  }
  // Selects the item in the strip, then taps the hotspot, given by its path below the room
  // picture. Both taps can succeed although no rule takes the item, so callers check the flag or
  // the slot as well.
  void use(int item, const std::string& hotspot) {
    ASSERT_TRUE(tap("@level/storagedevice/stobj" + std::to_string(item)));
    ASSERT_TRUE(tap("@level/baseImage/" + hotspot)) << hotspot << ": " << tapError("@level/baseImage/" + hotspot);
  }
  // Compares whole entries of the host's log, so a call with an argument must be spelled with it,
  // as in "showScreen escapepage". A call that was not made counts 0.
  int count(const std::string& call) const {
    return static_cast<int>(std::count(host->calls.begin(), host->calls.end(), call));
  }
};

}  // namespace

TEST(Level5Content, EveryClipTheLevelNamesIsThereWithItsFrames) {
  Level5 g;
  EXPECT_EQ(g.level->design().rooms[0].zoomFactors.size(), 12u);
  EXPECT_EQ(g.level->design().rooms[1].zoomFactors.size(), 7u);
  struct Clip {
    const char* path;
    int frames;
  };
  const Clip hall[] = {{"place1", 20}, {"door1", 3}, {"place2", 3}, {"door2", 2}, {"place3", 9}, {"place4", 16},
                       {"door3", 3},   {"place6", 6}, {"cupk", 30},  {"cupk1", 2}, {"cupk2", 2}, {"pan3", 2}};
  // Finding the clip by name is not enough: the cast fails for a clip that is drawn but not bound
  // to the class that gives it its behaviour.
  for (const auto& c : hall) {
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::SceneClip>(g.at(std::string("baseImage/") + c.path))) << c.path;
    EXPECT_EQ(g.at(std::string("baseImage/") + c.path)->totalFrames(), c.frames) << c.path;
  }
  EXPECT_TRUE(std::dynamic_pointer_cast<engine::SceneClip>(g.at("baseImage")));
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(g.get("@level/hit" + std::to_string(k) + ".hand"), "true") << k;
  for (int k = 1; k <= 13; ++k) EXPECT_TRUE(g.at("storagedevice/stobj" + std::to_string(k))) << k;
  // Items 1 to 3 have a close-up of the same number and a strip picture of two frames. For k = 3
  // that is panel3 and storagedevice/stobj3/obj3, whose second frame shows the opened pouch.
  for (int k = 1; k <= 3; ++k) {
    auto panel = "panel" + std::to_string(k);
    EXPECT_TRUE(g.at(panel + "/close1")) << panel;
    EXPECT_EQ(g.at("storagedevice/stobj" + std::to_string(k) + "/obj" + std::to_string(k))->totalFrames(), 2) << k;
  }
  g.enter("bg2");
  const Clip vestibule[] = {{"place7", 2}, {"place7/locj", 27}, {"place8", 3}, {"place8/locj", 10},
                            {"pan10", 2},  {"pan11", 2},        {"pan12", 2},  {"pan4", 15}};
  for (const auto& c : vestibule) {
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::SceneClip>(g.at(std::string("baseImage/") + c.path))) << c.path;
    EXPECT_EQ(g.at(std::string("baseImage/") + c.path)->totalFrames(), c.frames) << c.path;
  }
  // These flags put the cabinet on frame 3, where locj is the strongbox and no longer the card
  // lock. Both have 10 frames, so it is the monitor beside it that proves the later frame is
  // showing. The level already stands in bg2, hence the way out and back.
  g.set({"use8", "pan9"});
  g.enter("bg1");
  g.enter("bg2");
  EXPECT_EQ(g.at("baseImage/place8/locj")->totalFrames(), 10);
  EXPECT_EQ(g.at("baseImage/place8/mon")->totalFrames(), 25);
}

TEST(Level5Content, EveryRoomClipShowsTheStateItsFlagsRecord) {
  struct Case {
    // At least one flag per row: the failure message prints the first.
    std::vector<const char*> flags;
    const char* room;
    const char* clip;
    int frame;
  };
  // Flags add up along a clip's steps: place4 stands on 9 with use4, on 15 with use5 as well and
  // on 16 once pan5 joins them. One flag may also move two clips, as use1 does with the winch
  // place1 and the grille door1.
  const Case cases[] = {
      {{"use1"}, "bg1", "place1", 20},          {{"use1"}, "bg1", "door1", 2},
      {{"use1", "open4"}, "bg1", "door1", 3},   {{"open4"}, "bg1", "door1", 1},  // the grille is still down
      {{"use2"}, "bg1", "place2", 2},           {{"use2", "pan2"}, "bg1", "place2", 3},
      {{"pan2"}, "bg1", "door2", 2},            {{"pan4"}, "bg2", "pan4", 15},
      {{"use3"}, "bg1", "place3", 8},           {{"use3", "pan1"}, "bg1", "place3", 9},
      {{"use4"}, "bg1", "place4", 9},           {{"use4", "use5"}, "bg1", "place4", 15},
      {{"use4", "use5", "pan5"}, "bg1", "place4", 16}, {{"pan5"}, "bg1", "door3", 2},
      {{"pan5", "open5"}, "bg1", "door3", 3},   {{"use6"}, "bg1", "place6", 6},
      {{"open1"}, "bg1", "cupk", 30},           {{"open2"}, "bg1", "cupk1", 2},
      {{"open3"}, "bg1", "cupk2", 2},           {{"pan3"}, "bg1", "pan3", 2},
      {{"pan10", "use1"}, "bg1", "door1/lamp10", 2}, {{"use1"}, "bg1", "door1/lamp11", 1},
      {{"use8"}, "bg2", "place8", 2},           {{"use8", "pan9"}, "bg2", "place8", 3},
      {{"use8", "pan9", "use9"}, "bg2", "place8/locj", 10}, {{"use8", "pan9", "use10"}, "bg2", "place8/mon", 25},
      {{"pan11"}, "bg2", "pan11", 2},           {{"use7"}, "bg2", "place7", 2},
  };
  for (const auto& c : cases) {
    // A new game for each row keeps one row's flags out of the next.
    Level5 g;
    for (const char* f : c.flags) g.level->flags().set(f);
    // A fresh level already stands in bg1 from before the flags were set, so a bg1 row has to
    // leave the room and come back to see them.
    g.enter("bg2");
    g.enter(c.room);
    EXPECT_EQ(g.frameOf(std::string("baseImage/") + c.clip), c.frame) << c.clip << " " << c.flags.front();
  }
}

TEST(Level5Content, TheLeverHandleIsInReachFromTheStart) {
  // The handle (item 8) waits for nothing: a fresh level walks into the
  // vestibule, opens the bench's drawer and takes it.
  Level5 g;
  g.zoom(4);
  ASSERT_EQ(g.level->roomLabel(), "bg2");
  g.zoom(7);
  ASSERT_TRUE(g.tap("@level/baseImage/pan4/zs1")) << g.tapError("@level/baseImage/pan4/zs1");
  EXPECT_TRUE(g.flag("pan4"));
  g.wait(600);
  EXPECT_EQ(g.frameOf("baseImage/pan4"), 15);
  ASSERT_TRUE(g.tap("@level/baseImage/pan4/thing8")) << g.tapError("@level/baseImage/pan4/thing8");
  EXPECT_TRUE(g.flag("th8"));
  EXPECT_EQ(g.slotOf(8), 1);
}

TEST(Level5Content, TheLeverHandleShowsFromTheDoorAndIsAFairTargetInTheBenchsZoom) {
  const std::string handle = "@level/baseImage/pan4/thing8";
  Level5 g;
  g.zoom(4);
  g.zoom(7);
  ASSERT_TRUE(g.tap("@level/baseImage/pan4/zs1"));
  g.wait(600);
  const auto zoomed = engine_testing::screenBox(g, handle);
  EXPECT_GE(zoomed.shorter(), 44);
  // The handle must end above the strip's tray, or the tray would lie over part of it.
  EXPECT_LE(zoomed.bottom(), engine_testing::screenBox(g, "@level/storagedevice/tray").y);
  EXPECT_TRUE(engine_testing::hittable(g, handle));
  ASSERT_TRUE(g.tap("@level/vback_btn"));
  g.wait(600);
  // Zoomed out, the handle has to be noticed rather than hit, so a smaller size is enough.
  EXPECT_GE(engine_testing::screenBox(g, handle).shorter(), 20);
}

TEST(Level5Content, TheHatchOpensOnASouvenirThatGatesNothing) {
  Level5 g;
  g.take({13});
  g.zoom(7);
  g.use(13, "place2/hitstobj2");
  ASSERT_TRUE(g.tap("@level/baseImage/place2/zs1"));
  EXPECT_TRUE(g.flag("pan2"));
  EXPECT_EQ(g.frameOf("baseImage/door2"), 2);
  // Something is drawn behind the hatch, but nothing in it is a pick-up or
  // answers a tap.
  auto hatch = g.at("baseImage/door2");
  ASSERT_TRUE(hatch);
  // Also keeps the loop below from passing on an empty hatch.
  EXPECT_FALSE(hatch->children().empty());
  EXPECT_FALSE(hatch->handCursor());
  for (const auto& child : hatch->children()) {
    // rfind from position 0 can match at the very start only, so this is a prefix test: "thing8"
    // gives 0 and fails, another name gives npos.
    EXPECT_NE(child->name().rfind("thing", 0), 0u) << child->name();
    EXPECT_FALSE(child->handCursor()) << child->name();
  }
}

TEST(Level5Content, TakenPickupsStayHiddenAlsoTheOneOnTheRoomPicture) {
  Level5 g;
  g.zoom(12);
  ASSERT_TRUE(g.tap("@level/baseImage/thing5"));
  EXPECT_TRUE(g.flag("th5"));
  EXPECT_EQ(g.slotOf(5), 1);
  g.enter("bg2");
  g.enter("bg1");
  // The room was left and entered again, so the clip's hiding has to come from the recorded flag
  // and not from the tap.
  EXPECT_EQ(g.get("@level/baseImage/thing5.visible"), "false");
}

TEST(Level5Content, TheControlPanelTakesTheFuseThenTheHandleThenMovesTheViewToTheShutter) {
  Level5 g;
  g.take({8, 7});
  g.zoom(10);
  // Hotspot 5 is not on the panel before the fuse is in: the handle stays.
  EXPECT_EQ(g.tapError("@level/baseImage/place4/hitstobj5"), "no clip '@level/baseImage/place4/hitstobj5'");

  g.use(7, "place4/hitstobj4");
  EXPECT_TRUE(g.flag("use4"));
  g.wait(400);
  EXPECT_EQ(g.frameOf("baseImage/place4"), 9);
  g.use(8, "place4/hitstobj5");
  EXPECT_TRUE(g.flag("use5"));
  g.wait(300);
  EXPECT_EQ(g.frameOf("baseImage/place4"), 15);
  ASSERT_TRUE(g.tap("@level/baseImage/place4/zs1"));
  EXPECT_TRUE(g.flag("pan5"));
  EXPECT_EQ(g.frameOf("baseImage/place4"), 16);
  // The lever's frame changes at once, but the move to the shutter takes time. pzhbg1 then reads
  // 9; the winch, which moves the view to the safe, leaves it at 8.
  g.wait(1600);
  EXPECT_EQ(g.field("pzhbg1"), "9");
  EXPECT_EQ(g.frameOf("baseImage/door3"), 2);
  EXPECT_TRUE(g.at("baseImage/door3/zpr5"));
}

TEST(Level5Content, TheWinchLiftsTheGrilleAndTheViewMovesToTheSafe) {
  Level5 g;
  g.take({11});
  g.zoom(1);
  g.use(11, "place1/hitstobj1");
  EXPECT_TRUE(g.flag("use1"));
  EXPECT_EQ(g.host->interstitials, 1);
  // The rule has fired and use1 is set, yet the grille stays down until the winch has run through
  // its 20 frames. Entering the room with use1 already set shows frame 2 directly.
  EXPECT_EQ(g.frameOf("baseImage/door1"), 1);
  g.wait(2400);
  EXPECT_EQ(g.frameOf("baseImage/place1"), 20);
  EXPECT_EQ(g.field("pzhbg1"), "8");
  EXPECT_EQ(g.frameOf("baseImage/door1"), 2);
  EXPECT_EQ(g.get("@level/pback_btn.visible"), "true");
}

TEST(Level5Content, RulesAreRefusedInTheOtherRoom) {
  // Each hotspot lives in one room; the same number pressed from the other
  // room fires nothing and keeps the item.
  struct Case {
    int hotspot;
    int item;
    const char* wrongRoom;
  };
  const Case cases[] = {{1, 11, "bg2"}, {2, 13, "bg2"}, {3, 12, "bg2"}, {4, 7, "bg2"}, {6, 4, "bg2"},
                        {7, 10, "bg1"}, {8, 6, "bg1"},  {9, 9, "bg1"},  {10, 5, "bg1"}};
  for (const auto& c : cases) {
    Level5 g;
    g.take({c.item});
    g.enter("bg2");
    g.enter(c.wrongRoom);
    // The hotspot's clip stands in the other room and cannot be tapped here, so the level's
    // handlers are called directly to reach the rule's own check of the room.
    g.level->selectfun(c.item);
    g.level->hitobject(c.hotspot);
    EXPECT_FALSE(g.flag("use" + std::to_string(c.hotspot))) << c.hotspot;
    EXPECT_EQ(g.slotOf(c.item), 1) << c.hotspot;
    // A refused item goes back to being unselected; it does not stay in hand for the next press.
    EXPECT_EQ(g.level->selected(), 0) << c.hotspot;
  }
}

TEST(Level5Content, AnItemThatFitsNoHotspotStaysInTheStrip) {
  Level5 g;
  g.take({12});
  g.zoom(1);
  // Item 12 belongs to hotspot 3, while hotspot 1 takes item 11. The room is the right one here,
  // so it is the item alone that is refused.
  g.use(12, "place1/hitstobj1");
  EXPECT_FALSE(g.flag("use1"));
  EXPECT_EQ(g.slotOf(12), 1);
  EXPECT_EQ(g.frameOf("baseImage/place1"), 1);
}

TEST(Level5Content, TheCardLockOpensTheCabinetThenItsHandleShowsTheMonitorAndTheStrongbox) {
  Level5 g;
  g.take({6, 5});
  g.enter("bg2");
  g.zoom(6);
  EXPECT_FALSE(g.at("baseImage/place8/mon"));
  g.use(6, "place8/hitstobj8");
  EXPECT_TRUE(g.flag("use8"));
  // Input stays blocked while the card lock plays, and the cabinet keeps frame 1 until the lock
  // ends and moves it to 2.
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "true");
  EXPECT_EQ(g.frameOf("baseImage/place8"), 1);
  g.wait(400);
  // The lock's own animation moved the cabinet on when it ended.
  EXPECT_EQ(g.frameOf("baseImage/place8"), 2);
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "false");
  EXPECT_FALSE(g.at("baseImage/place8/mon"));
  ASSERT_TRUE(g.tap("@level/baseImage/place8/zs1"));
  EXPECT_TRUE(g.flag("pan9"));
  ASSERT_TRUE(g.at("baseImage/place8/mon"));
  // This locj is the strongbox on the cabinet's third frame, still unplayed; the card lock of the
  // same name has already run to its end.
  EXPECT_EQ(g.frameOf("baseImage/place8/locj"), 1);
  EXPECT_TRUE(g.at("baseImage/place8/locj/hitstobj9"));
  // Hotspot 10 is used while hotspot 9 is still open: the monitor does not wait for the strongbox.
  g.use(5, "place8/mon/hitstobj10");
  EXPECT_TRUE(g.flag("use10"));
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "true");
  g.wait(900);
  EXPECT_EQ(g.frameOf("baseImage/place8/mon"), 25);
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "false");
}

TEST(Level5Content, ThePouchIsRemovedOnceWhenClosedAfterItsTokenIsTaken) {
  Level5 g;
  g.take({3});
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj3"));
  g.wait(600);
  // Closing the panel with the token still inside must leave the pouch in the strip, or the token
  // would be lost with it.
  ASSERT_TRUE(g.tap("@level/panel3/close1"));
  g.wait(600);
  EXPECT_EQ(g.slotOf(3), 1);
  EXPECT_EQ(g.get("@level/storagedevice/stobj3.visible"), "true");
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj3"));
  g.wait(600);
  ASSERT_TRUE(g.tap("@level/panel3/pouch/zs1"));
  EXPECT_EQ(g.frameOf("storagedevice/stobj3/obj3"), 2);
  ASSERT_TRUE(g.tap("@level/panel3/pouch/thing4"));
  ASSERT_TRUE(g.tap("@level/panel3/close1"));
  g.wait(600);
  // fr1 records that the pouch has been removed. Slot 0 means the item is not in the strip, and
  // the token now holds slot 1.
  EXPECT_TRUE(g.flag("fr1"));
  EXPECT_EQ(g.slotOf(3), 0);
  EXPECT_EQ(g.slotOf(4), 1);
}

TEST(Level5Content, TheExitBlocksInputScoresLevelFiveOnlyAndEndsOnTheEscapeScreen) {
  Level5 g;
  g.take({10});
  g.enter("bg2");
  g.zoom(1);
  g.use(10, "place7/hitstobj7");
  EXPECT_TRUE(g.flag("use7"));
  EXPECT_EQ(g.get("@level/vback_btn.visible"), "false");
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "true");
  g.wait(900);
  EXPECT_EQ(g.frameOf("baseImage/place7"), 2);
  // The door is open but the level has not ended yet: the block must last through this pause, so
  // that nothing can be tapped before the score is counted.
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "true");
  EXPECT_FALSE(g.host->find("options")->visible());
  g.wait(500);
  EXPECT_EQ(g.count("stopLevelTimer5"), 1);
  EXPECT_EQ(g.count("scoreFunc5"), 1);
  EXPECT_EQ(g.count("incFunc"), 0);
  // Building the vestibule again on its open door ends nothing a second time.
  g.enter("bg1");
  g.enter("bg2");
  // Waits well past the 1400 the first ending was given, so a second one would show up in the
  // counts.
  g.wait(3000);
  EXPECT_EQ(g.count("scoreFunc5"), 1);
  EXPECT_EQ(g.count("showScreen escapepage"), 1);
  EXPECT_EQ(g.count("showScreen levelpage"), 0);
}
