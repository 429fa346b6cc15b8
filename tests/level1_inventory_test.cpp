// The level's strip: slots filled in order, gaps closed, paging, the
// selection with its two highlights, and the item panels.
#include <gtest/gtest.h>

#include "level1_fixture.hpp"

namespace {

using level1_testing::Level1Game;

TEST(Level1Strip, UsingTheMiddleItemMovesTheLastOneIntoItsSlot) {
  Level1Game game;
  for (int n : {1, 2, 3}) game.hold(n);
  EXPECT_EQ(game.field("objId3"), "3");
  // The icon is compared with the marker of its slot, so no coordinate has to be written into the
  // test.
  EXPECT_EQ(game.get("@level/inventory/obj3.x"), game.get("@level/inventory/pos3.x"));
  // Slots 1, 2 and 3 hold items 1, 2 and 3. With item 2 gone, item 3 moves up: objId2 becomes 3,
  // slot 3 is free, and refId3, the slot of item 3, becomes 2.
  game.views().inventory().useUp(2, true);
  EXPECT_EQ(game.field("objId1"), "1");
  EXPECT_EQ(game.field("objId2"), "3");
  EXPECT_EQ(game.field("free3"), "0");
  EXPECT_EQ(game.field("refId3"), "2");
  EXPECT_EQ(game.get("@level/inventory/obj3.x"), game.get("@level/inventory/pos2.x"));
  EXPECT_EQ(game.get("@level/inventory/obj2.visible"), "false");
  // The next pick-up takes the slot the gap left at the end.
  game.hold(5);
  // Items 1, 3 and 5 now fill slots 1 to 3, so the count is 3 again and no slot between them is
  // empty.
  EXPECT_EQ(game.field("space"), "3");
  EXPECT_EQ(game.get("@level/inventory/obj5.x"), game.get("@level/inventory/pos3.x"));
}

TEST(Level1Strip, TheThirdButterflyTakenEmptiesTheBoxBeforeTakingASlot) {
  Level1Game game;
  game.hold(11);
  ASSERT_TRUE(game.tap("@level/inventory/obj11"));
  // The panel gets 500 ms to come in before anything inside it is tapped.
  game.wait(500);
  ASSERT_EQ(game.run({"tap @level/panelMc11/butterFlyBox", "tap @level/panelMc11/butterFlyBox/thing12",
                      "tap @level/panelMc11/butterFlyBox/thing13"}),
            "");
  // After two butterflies the box still holds slot 1, with 12 and 13 behind it in slots 2 and 3.
  EXPECT_EQ(game.field("objId1"), "11");
  EXPECT_EQ(game.field("objId3"), "13");
  EXPECT_EQ(game.field("d16"), "false");
  // The third tap completes the set: item 11 leaves slot 1, items 12 and 13 move up to slots 1 and
  // 2, and 14 goes into slot 3. Slot 4 therefore stays free.
  ASSERT_TRUE(game.tap("@level/panelMc11/butterFlyBox/thing14"));
  EXPECT_EQ(game.field("d16"), "true");
  EXPECT_EQ(game.field("objId1"), "12");
  EXPECT_EQ(game.field("objId2"), "13");
  EXPECT_EQ(game.field("objId3"), "14");
  EXPECT_EQ(game.field("free4"), "0");
  EXPECT_EQ(game.get("@level/inventory/obj11.visible"), "false");
  // The panel is still open; closing it does not bring the emptied box back.
  EXPECT_EQ(game.get("@level/panelMc11.y"), "318");
  // Closing a panel normally shows its item's icon again, as the bird card's test below checks; an
  // item that has been used up must be the exception.
  ASSERT_TRUE(game.tap("@level/panelMc11/closeMc11"));
  EXPECT_EQ(game.get("@level/inventory/obj11.visible"), "false");
}

// A pager button that is off is drawn at half alpha and also has a visible blocker that takes its
// taps. The two must change together, so both are checked on every call.
void setPagerCheck(Level1Game& game, const std::string& button, const std::string& blocker, bool enabled) {
  EXPECT_EQ(game.get("@level/" + button + ".alpha"), enabled ? "1" : "0.5") << button;
  EXPECT_EQ(game.get("@level/" + blocker + ".visible"), enabled ? "false" : "true") << blocker;
}

TEST(Level1Strip, PagesOnceASixthSlotIsHeld) {
  Level1Game game;
  setPagerCheck(game, "prevInv", "phit", false);
  setPagerCheck(game, "nextInv", "nhit", false);
  // Seven items are two more than a page shows, since slot 6 is the first one of the second page.
  for (int n = 1; n <= 7; ++n) game.hold(n);
  // Placing alone leaves the buttons as they were; closing a gap sets them.
  setPagerCheck(game, "nextInv", "nhit", false);
  EXPECT_FALSE(game.tap("@level/nextInv"));  // its blocker takes the tap
  // Item 7 sits in the last slot, so no other icon has to move; six items remain, still enough to
  // need a second page.
  game.views().inventory().useUp(7, true);
  setPagerCheck(game, "nextInv", "nhit", true);

  ASSERT_TRUE(game.tap("@level/nextInv"));
  // scount1 is the number of the page counted from 0; it goes to 1 here, to 2 further down and
  // back to 0 at the end.
  EXPECT_EQ(game.field("scount1"), "1");
  EXPECT_EQ(game.field("scount2"), "5");
  // Slots that are not on the page are parked at y -428.6, markers and icons alike; on the page
  // the row is at 562.
  EXPECT_EQ(game.get("@level/inventory/pos1.y"), "-428.6");
  EXPECT_EQ(game.get("@level/inventory/pos6.x"), game.get("@level/inventory/obj6.x"));
  auto xs = game.field("xpos");
  // xpos is a list parted by spaces. The text up to the first space is the first place of the row,
  // where slot 6 must now stand.
  EXPECT_EQ(game.get("@level/inventory/pos6.x"), xs.substr(0, xs.find(' ')));
  EXPECT_EQ(game.get("@level/inventory/obj1.y"), "-428.6");
  setPagerCheck(game, "prevInv", "phit", true);

  // Past the last held slot the pages are empty and the button stays on.
  ASSERT_TRUE(game.tap("@level/nextInv"));
  EXPECT_EQ(game.field("scount1"), "2");
  setPagerCheck(game, "nextInv", "nhit", true);

  ASSERT_TRUE(game.tap("@level/prevInv"));
  EXPECT_EQ(game.field("scount1"), "1");
  EXPECT_EQ(game.field("scount2"), "6");  // from page 2, slots 6 on step back five places
  EXPECT_EQ(game.field("scount3"), "5");
  // Whatever the counters say, the marker and the icon of slot 6 must be back in the first place
  // of the row together.
  EXPECT_EQ(game.get("@level/inventory/pos6.x"), game.get("@level/inventory/obj6.x"));
  EXPECT_EQ(game.get("@level/inventory/obj6.x"), xs.substr(0, xs.find(' ')));
  ASSERT_TRUE(game.tap("@level/prevInv"));
  EXPECT_EQ(game.field("scount1"), "0");
  EXPECT_EQ(game.get("@level/inventory/obj1.x"), game.get("@level/inventory/pos1.x"));
  EXPECT_EQ(game.get("@level/inventory/pos1.y"), "562");
  // On page 0 there is nothing before, so the previous button goes off, while the next button
  // stays on for slot 6.
  setPagerCheck(game, "prevInv", "phit", false);
  setPagerCheck(game, "nextInv", "nhit", true);
}

TEST(Level1Selection, HighlightsTheIconAndItsSlotAndMovesWithEachTap) {
  Level1Game game;
  for (int n : {1, 2}) game.hold(n);
  ASSERT_TRUE(game.tap("@level/inventory/obj2"));
  EXPECT_EQ(game.field("dummy"), "2");
  EXPECT_EQ(game.get("@level/inventory/obj2.glow"), "true");
  EXPECT_EQ(game.get("@level/inventory/pos2.glow"), "true");
  // Only one item is selected at a time: the tap on item 1 has to take the highlight off both the
  // icon and the marker of item 2.
  ASSERT_TRUE(game.tap("@level/inventory/obj1"));
  EXPECT_EQ(game.field("dummy"), "1");
  EXPECT_EQ(game.field("dummyObjMc"), "obj1");
  EXPECT_EQ(game.get("@level/inventory/obj2.glow"), "false");
  EXPECT_EQ(game.get("@level/inventory/pos2.glow"), "false");
  EXPECT_EQ(game.get("@level/inventory/pos1.glow"), "true");
  // Two settings are kept, the first for the icon and the second for the marker; they differ in
  // the size and in the strength of the glow.
  EXPECT_EQ(game.field("glow"), "16777215 1 5 5 4 4 false false");
  EXPECT_EQ(game.field("glow1"), "16777215 1 7 7 5 5 false false");
  // The fields above are the level's settings; here the clips themselves are asked, and must carry
  // 5 on the icon and 7 on the marker.
  auto glow = game.views().inventory().icon(1)->glow();
  // Fatal, because the next two lines read through the optional glow.
  ASSERT_TRUE(glow);
  EXPECT_EQ(glow->blurX, 5);
  EXPECT_EQ(glow->strength, 4);
  EXPECT_EQ(game.views().inventory().marker(1)->glow()->blurX, 7);
  // Entering a room view drops the selection and leaves the highlight.
  ASSERT_TRUE(game.tap("@level/nextBtn"));
  EXPECT_EQ(game.field("dummy"), "none");
  EXPECT_EQ(game.get("@level/inventory/obj1.glow"), "true");
}

TEST(Level1Panels, TheItemsWithAPanelAreListedInTheirOrder) {
  Level1Game game;
  // The text starts with a space, which belongs to the comparison.
  EXPECT_EQ(game.field("panelArray"), " 4 5 10 11 19");
}

TEST(Level1Panels, TheBirdCardCountsAsSeenOnceItsPanelOpens) {
  Level1Game game;
  game.hold(5);
  ASSERT_TRUE(game.tap("@level/inventory/obj5"));
  // The flag is set by the tap itself, before the panel has arrived, and the last check shows that
  // closing the panel does not take it back.
  EXPECT_EQ(game.field("d35"), "true");
  EXPECT_EQ(game.get("ophide.visible"), "true");
  EXPECT_EQ(game.get("@level/inventory/obj5.visible"), "false");
  game.wait(500);
  EXPECT_EQ(game.get("@level/panelMc5.x"), "529");
  EXPECT_EQ(game.get("@level/panelMc5.y"), "318");
  ASSERT_TRUE(game.tap("@level/panelMc5/closeMc5"));
  game.wait(500);
  EXPECT_EQ(game.get("@level/panelMc5.y"), "1500");
  EXPECT_EQ(game.get("ophide.visible"), "false");
  EXPECT_EQ(game.get("@level/inventory/obj5.visible"), "true");
  EXPECT_EQ(game.field("panelVar"), "false");
  EXPECT_EQ(game.field("d35"), "true");
}

TEST(Level1Panels, TheCluePaperComesBackFoldedUntilItHasBeenOpened) {
  Level1Game game;
  game.hold(4);
  ASSERT_TRUE(game.tap("@level/inventory/obj4"));
  game.wait(500);
  ASSERT_TRUE(game.tap("@level/panelMc4/closeMc4"));
  // The panel was opened and closed without a tap on the paper inside, so d4 is unset and the icon
  // stays on its first frame.
  EXPECT_EQ(game.frameOf("inventory/obj4"), 1);
  EXPECT_EQ(game.field("d4"), "false");
  game.wait(500);
  ASSERT_TRUE(game.tap("@level/inventory/obj4"));
  game.wait(500);
  ASSERT_TRUE(game.tap("@level/panelMc4/cluePaper1"));
  // It is the tap on the paper in the panel that sets d4; from then on the icon comes back on
  // frame 2.
  EXPECT_EQ(game.field("d4"), "true");
  EXPECT_EQ(game.frameOf("panelMc4"), 2);
  ASSERT_TRUE(game.tap("@level/panelMc4/closeMc4"));
  EXPECT_EQ(game.frameOf("inventory/obj4"), 2);
  // No highlight is left, yet the paper is still the selected item.
  EXPECT_EQ(game.get("@level/inventory/obj4.glow"), "false");
  EXPECT_EQ(game.get("@level/inventory/pos1.glow"), "false");
  EXPECT_EQ(game.field("dummy"), "4");
}

TEST(Level1Panels, WhileOneIsOpenOtherIconsAreOnlySelected) {
  Level1Game game;
  // Items 4 and 10 have panels and item 1 has none, so the test covers both sorts of icon while
  // panel 4 is open.
  for (int n : {4, 1, 10}) game.hold(n);
  ASSERT_TRUE(game.tap("@level/inventory/obj4"));
  game.wait(500);
  ASSERT_TRUE(game.tap("@level/inventory/obj1"));
  EXPECT_EQ(game.field("dummy"), "1");
  EXPECT_EQ(game.get("@level/inventory/obj1.glow"), "true");
  ASSERT_TRUE(game.tap("@level/inventory/obj10"));
  EXPECT_EQ(game.field("dummy"), "10");
  // This is time enough for a panel to come in, so panel 10 still standing at y 1500 shows that it
  // was never started.
  game.wait(500);
  EXPECT_EQ(game.get("@level/panelMc10.y"), "1500");
  EXPECT_EQ(game.get("@level/inventory/obj10.visible"), "true");
  EXPECT_EQ(game.get("@level/panelMc4.y"), "318");
  EXPECT_EQ(game.field("panelVar"), "true");
}

}  // namespace
