/*
 * Plays a small game through taps and direct level calls to pin down how a selected item acts on
 * hotspots, how the selection moves, and how items enter and leave the strip. Each test builds its
 * own SmallGame, sets up the strip and the room, then reads flags, frames, slots and fields back.
 * Slots count from 1 in the order the items were taken, and slotOf gives 0 for an item that is not
 * in the strip.
 */
#include <gtest/gtest.h>

#include "engine_fixture.hpp"

using engine_testing::SmallGame;

namespace {

// Zooms onto the lock's area, selects `item` and taps hotspot 1.
void useOnLock(SmallGame& g, int item) {
  // The wait lets the zoom end, so that the lock inside the picture can be tapped. A failed
  // ASSERT_TRUE returns from this helper only; the calling test still runs its own checks.
  ASSERT_TRUE(g.tap("@level/hit2"));
  g.wait(1000);
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj" + std::to_string(item)));
  ASSERT_TRUE(g.tap("@level/baseImage/lock/hitstobj1"));
}

}  // namespace

TEST(EngineUseRules, ARuleFiresOnlyWithItsItemInItsRoomOnceItsClueIsExamined) {
  struct Case {
    const char* what;
    int item;
    bool examined;
    bool fires;
  };
  const Case cases[] = {
      {"right item, clue examined", 5, true, true},
      {"right item, clue not yet examined", 5, false, false},
      {"another item", 6, true, false},
  };
  for (const auto& c : cases) {
    SmallGame g;
    g.take({2, 5, 6});
    // Item 2 is the clue, and its obj2 clip standing on frame 2 counts as examined, so the frame
    // is set directly without opening the panel.
    if (c.examined) g.level->find("storagedevice/stobj2/obj2")->gotoAndStop(2);
    useOnLock(g, c.item);
    EXPECT_EQ(g.flag("use1"), c.fires) << c.what;
    EXPECT_EQ(g.frameOf("baseImage/lock"), c.fires ? 2 : 1) << c.what;
    EXPECT_EQ(g.slotOf(c.item) == 0, c.fires) << c.what;
    EXPECT_EQ(g.host->interstitials, c.fires ? 1 : 0) << c.what;
    // Fired or not, the selection and its glows are gone.
    EXPECT_EQ(g.field("dummy"), "none") << c.what;
    EXPECT_EQ(g.get("@level/storagedevice/stobj" + std::to_string(c.item) + ".glow"), "false") << c.what;
    for (int slot = 1; slot <= 3; ++slot)
      EXPECT_EQ(g.get("@level/storagedevice/pos" + std::to_string(slot) + ".glow"), "false") << c.what;
  }
}

TEST(EngineUseRules, ARuleNamesTheRoomItIsAcceptedIn) {
  SmallGame g;
  g.take({2, 5});
  g.level->find("storagedevice/stobj2/obj2")->gotoAndStop(2);
  g.level->gotoAndStop("bg2");  // the lock's hotspot number, tapped in another room
  // Direct calls deliver item 5 and hotspot 1 while the room is bg2. Item and clue both fit the
  // rule, so only the room can keep use1 off.
  g.level->selectfun(5);
  g.level->hitobject(1);
  EXPECT_FALSE(g.flag("use1"));
  EXPECT_EQ(g.slotOf(5), 2);
  EXPECT_EQ(g.field("dummy"), "none");
}

TEST(EngineUseRules, WithNothingSelectedAHotspotDoesNothing) {
  SmallGame g;
  g.take({5});
  ASSERT_TRUE(g.tap("@level/hit2"));
  g.wait(1000);
  // The tap itself has to land, or the unchanged flag would prove nothing.
  ASSERT_TRUE(g.tap("@level/baseImage/lock/hitstobj1"));
  EXPECT_FALSE(g.flag("use1"));
  EXPECT_EQ(g.slotOf(5), 1);
}

TEST(EngineUseRules, ARuleMayRemoveASecondItemAndWorksInsideAnOpenPanel) {
  SmallGame g;
  g.take({2, 6, 8, 3});
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj2"));  // opens panel 2, with hotspot 4
  g.wait(500);
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj6"));
  EXPECT_EQ(g.field("dummy"), "stobj6");
  ASSERT_TRUE(g.tap("@level/panel2/hitstobj4"));
  EXPECT_TRUE(g.flag("use4"));
  // The strip starts as 2, 6, 8, 3. Using item 6 also removes 8, so 2 keeps slot 1, 3 moves up
  // from slot 4 to slot 2, and slot 3 reads "0" for empty.
  EXPECT_EQ(g.slotOf(6), 0);
  EXPECT_EQ(g.slotOf(8), 0);
  EXPECT_EQ(g.slotOf(2), 1);
  EXPECT_EQ(g.slotOf(3), 2);
  EXPECT_EQ(g.field("free3"), "0");
}

TEST(EngineSelection, MovesWithEachTapAndSurvivesZooms) {
  SmallGame g;
  g.take({5, 6});
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj5"));
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj6"));
  EXPECT_EQ(g.field("dummy"), "stobj6");
  EXPECT_EQ(g.get("@level/storagedevice/stobj5.glow"), "false");
  EXPECT_EQ(g.get("@level/storagedevice/pos1.glow"), "false");
  EXPECT_EQ(g.get("@level/storagedevice/stobj6.glow"), "true");
  EXPECT_EQ(g.get("@level/storagedevice/pos2.glow"), "true");
  auto glow = g.level->find("storagedevice/pos2")->glow();
  ASSERT_TRUE(glow.has_value());
  EXPECT_EQ(*glow, engine::kSlotGlow);
  EXPECT_EQ(*g.level->find("storagedevice/stobj6")->glow(), engine::kIconGlow);
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj6"));  // again: still selected, no toggle
  EXPECT_EQ(g.field("dummy"), "stobj6");
  ASSERT_TRUE(g.tap("@level/hit3"));
  g.wait(1100);
  EXPECT_EQ(g.field("room"), "bg2");
  EXPECT_EQ(g.field("dummy"), "stobj6");
}

TEST(EngineFixedRemovals, RemoveTheirItemOnceAndOnlyFromTheStrip) {
  SmallGame g;
  g.level->freefun1();  // item 6 not taken yet: nothing, and no guard
  EXPECT_FALSE(g.flag("fr6"));
  g.take({6, 7, 1});
  g.level->freefun1();
  EXPECT_TRUE(g.flag("fr6"));
  EXPECT_EQ(g.slotOf(6), 0);
  EXPECT_EQ(g.slotOf(7), 1);
  // With fr6 set the second call must leave the strip alone: 7 and 1 keep the slots they moved up
  // to.
  g.level->freefun1();
  EXPECT_EQ(g.slotOf(7), 1);
  EXPECT_EQ(g.slotOf(1), 2);
  g.level->freefun2();
  EXPECT_TRUE(g.flag("fr7"));
  EXPECT_EQ(g.slotOf(1), 1);
}

TEST(EnginePickups, APickupIsTakenOnceAndStaysHiddenWhenItsRoomIsBuiltAgain) {
  SmallGame g;
  ASSERT_TRUE(g.tap("@level/hit2"));
  g.wait(1000);
  ASSERT_TRUE(g.tap("@level/baseImage/holder/zs1"));
  auto thing = g.level->find("baseImage/holder/thing5");
  ASSERT_TRUE(g.tap("@level/baseImage/holder/thing5"));
  EXPECT_TRUE(g.flag("th5"));
  EXPECT_EQ(g.slotOf(5), 1);
  EXPECT_FALSE(thing->visible());
  // The handler is called directly with the clip kept from before the tap, since the clip is now
  // hidden. A second copy of the item would fill slot 2.
  g.level->addstoragefunction(*thing);  // a second press on it: nothing more
  EXPECT_EQ(g.field("free2"), "0");
  // Going to bg2 and back builds bg1 again, and the opened holder and the taken item must both be
  // restored from what the level remembers.
  g.level->gotoAndStop("bg2");
  g.level->gotoAndStop("bg1");
  EXPECT_EQ(g.frameOf("baseImage/holder"), 2);
  EXPECT_EQ(g.get("@level/baseImage/holder/thing5.visible"), "false");
}
