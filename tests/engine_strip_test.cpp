/*
 * Fills an inventory strip with numbered items, removes some, turns its pages and checks where
 * every remaining item ends up. The first group of tests drives InventoryStrip by itself, where
 * placing, releasing, closing the gap and paging are separate calls. The on-screen group works
 * through a running SmallGame, so one removal or arrow tap must also move the icons, arrows and
 * blockers. Both rest on the same arithmetic: slots count from 1, five to a page, and the next
 * arrow depends on the first slot of the following page.
 */
#include <gtest/gtest.h>

#include "engine/inventory_strip.hpp"
#include "engine_fixture.hpp"

using engine::InventoryStrip;
using engine_testing::SmallGame;

namespace {

// Items go in by ascending number, so in a fresh strip item n sits in slot n; the expected values
// below rely on this. The capacity is not the number of slots, which is a separate constructor
// argument.
InventoryStrip stripWith(int count, int capacity = 20) {
  InventoryStrip s(capacity);
  for (int id = 1; id <= count; ++id) s.addstorage(id);
  return s;
}

// A nonzero free marks a slot that holds an item, and the walk ends at the first slot where it is
// 0. A hole left in the middle would therefore shorten the result and fail the comparison. The
// bound is tested first so that no slot past kSlots is read.
std::vector<int> contents(const InventoryStrip& s) {
  std::vector<int> out;
  for (int i = 1; i <= InventoryStrip::kSlots && s.slot(i).free; ++i) out.push_back(s.slot(i).objectId);
  return out;
}

}  // namespace

TEST(EngineStrip, ItemsFillSlotsInTheOrderTakenAndTheSixthOpensTheNextPage) {
  InventoryStrip s = stripWith(5);
  EXPECT_EQ(contents(s), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(s.nextArrowEnabled(), false);
  EXPECT_EQ(s.addstorage(6), 6);
  EXPECT_EQ(s.space(), 6);
  EXPECT_EQ(s.refid(6), 6);
  EXPECT_EQ(s.nextArrowEnabled(), true);
}

TEST(EngineStrip, RemovalClosesTheGapKeepingTheOrderAcrossPages) {
  struct Case {
    const char* what;
    int items, remove, pagesForward;
    std::vector<int> after;
    bool nextEnabled;
  };
  // The arrow column follows from what is left: seven items less one still fill slot 6, so page 0
  // keeps its next arrow, while six less one end at slot 5. On page 1 the slot that counts is 11.
  const Case cases[] = {
      {"first of seven: all move down one", 7, 1, 0, {2, 3, 4, 5, 6, 7}, true},
      {"the sixth of six leaves page 0 full and the arrow off", 6, 6, 0, {1, 2, 3, 4, 5}, false},
      {"slot 7 of eight on page 1: slot 8 moves into 7", 8, 7, 1, {1, 2, 3, 4, 5, 6, 8}, false},
      {"a page-0 item pulls the next page's first item into the window", 6, 2, 0, {1, 3, 4, 5, 6}, false},
      {"the last of eleven on page 1: slot 11 empties", 11, 11, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
  };
  for (const auto& c : cases) {
    InventoryStrip s = stripWith(c.items);
    for (int p = 0; p < c.pagesForward; ++p) s.nextPage();
    // Releasing only empties the slot; closeGap then slides the later items down and returns one
    // move for each.
    s.release(c.remove);
    auto moves = s.closeGap();
    EXPECT_EQ(contents(s), c.after) << c.what;
    EXPECT_EQ(s.nextArrowEnabled(), c.nextEnabled) << c.what;
    // Only items behind the removed one move: taking item 2 of six moves 6 - 2 = 4, and taking the
    // last moves none.
    EXPECT_EQ(moves.size(), static_cast<std::size_t>(c.items - c.remove)) << c.what;
    // The lookup from item to slot must be updated with the slots, or a later removal would act on
    // the wrong one.
    for (int id : c.after) EXPECT_EQ(s.slot(s.refid(id)).objectId, id) << c.what << ": item " << id;
  }
}

TEST(EngineStrip, PagesMoveFiveSlotsAndStopAtBothEnds) {
  InventoryStrip s = stripWith(12);
  // A slot's home is its number less five per page turned. Slots past the window still get one, 6
  // here, but slots before it get none, as slot 5 shows after the turn.
  EXPECT_EQ(s.homeOf(6), 6);
  EXPECT_EQ(s.homeOf(1), 1);
  s.nextPage();
  EXPECT_EQ(s.page(), 1);
  EXPECT_EQ(s.homeOf(5), std::nullopt);
  EXPECT_EQ(s.homeOf(6), 1);
  EXPECT_EQ(s.nextArrowEnabled(), true);  // slot 11 holds item 11
  s.nextPage();
  EXPECT_EQ(s.homeOf(11), 1);
  EXPECT_EQ(s.nextArrowEnabled(), false);  // slot 16 is empty
  EXPECT_TRUE(s.prevPage());
  EXPECT_EQ(s.page(), 1);
  EXPECT_EQ(s.scount3(), 5);
  EXPECT_EQ(s.scount2(), 6);
  EXPECT_TRUE(s.prevPage());
  EXPECT_FALSE(s.prevPage());  // page 0 has no previous page
  EXPECT_EQ(s.page(), 0);
  // Paging forward does not depend on the contents: with twelve items the page still runs on to
  // the last one and stays there.
  for (int i = 0; i < 8; ++i) s.nextPage();
  EXPECT_EQ(s.page(), InventoryStrip::kLastPage);
  EXPECT_EQ(s.scount2(), 25);
  EXPECT_EQ(s.nextArrowEnabled(), std::nullopt);  // pages 4 and 5 leave the arrow as it is
}

TEST(EngineStrip, AFullStripPlacesNothing) {
  // Thirty items take every slot, while the capacity of 31 leaves item 31 a number of its own, so
  // it is turned away for want of a slot. Slots start at 1, which leaves 0 free to mean not
  // placed.
  InventoryStrip s = stripWith(30, 31);
  EXPECT_EQ(s.getfreespace(), 0);
  EXPECT_EQ(s.addstorage(31), 0);
  EXPECT_FALSE(s.holds(31));
  EXPECT_EQ(s.addstorage(0), 0);  // no such item
}

// ---------------------------------------------------------------- on screen

TEST(EngineStripOnScreen, BothArrowsStartDisabledAndTheSixthItemEnablesNext) {
  SmallGame g;
  EXPECT_EQ(g.get("@level/next_inv.alpha"), "0.58");
  EXPECT_EQ(g.get("@level/prev_inv.alpha"), "0.58");
  // nhit and phit lie over the arrows while these are disabled and take the tap, hence the
  // "covered" error below.
  EXPECT_EQ(g.get("@level/nhit.visible"), "true");
  EXPECT_EQ(g.get("@level/phit.visible"), "true");
  EXPECT_NE(g.tapError("@level/next_inv").find("covered"), std::string::npos);

  g.take({1, 2, 3, 4, 5});
  EXPECT_EQ(g.get("@level/nhit.visible"), "true");
  g.take({6});
  EXPECT_EQ(g.get("@level/nhit.visible"), "false");
  EXPECT_EQ(g.get("@level/next_inv.alpha"), "1");
  // The sixth sits in slot 6, below the window, until the page turns.
  EXPECT_EQ(g.get("@level/storagedevice/stobj6.onstage"), "true");
  // Being on the display list is not enough for a tap: the icon must also lie within the visible
  // stage.
  EXPECT_EQ(g.tapError("@level/storagedevice/stobj6"), "@level/storagedevice/stobj6 cannot be tapped: off the stage");
  EXPECT_EQ(g.get("@level/storagedevice/stobj6.x"), g.field("xpos6"));
  EXPECT_EQ(g.get("@level/storagedevice/stobj6.y"), g.field("ypos6"));
}

TEST(EngineStripOnScreen, PagingMovesSlotsAndIconsAndTheArrowsFollow) {
  SmallGame g;
  g.take({1, 2, 3, 4, 5, 6, 7});
  ASSERT_TRUE(g.tap("@level/next_inv"));
  EXPECT_EQ(g.field("scount1"), "1");
  // Slot 6 now stands at slot 1's home, its icon with it; slot 1 is parked.
  EXPECT_EQ(g.get("@level/storagedevice/pos6.x"), g.field("xpos1"));
  EXPECT_EQ(g.get("@level/storagedevice/stobj6.x"), g.field("xpos1"));
  // Slots before the window have no home, so they and their icons are parked at this height above
  // the stage.
  EXPECT_EQ(g.get("@level/storagedevice/pos1.y"), "-428.6");
  EXPECT_EQ(g.get("@level/storagedevice/stobj1.y"), "-428.6");
  EXPECT_EQ(g.get("@level/phit.visible"), "false");
  EXPECT_EQ(g.get("@level/prev_inv.alpha"), "1");
  EXPECT_EQ(g.get("@level/nhit.visible"), "true");  // nothing in slot 11
  // An arrow disabled by paging fades to 0.5, not to the 0.58 it has at the start.
  EXPECT_EQ(g.get("@level/next_inv.alpha"), "0.5");
  EXPECT_TRUE(g.tap("@level/storagedevice/stobj7"));

  ASSERT_TRUE(g.tap("@level/prev_inv"));
  EXPECT_EQ(g.field("scount1"), "0");
  EXPECT_EQ(g.get("@level/storagedevice/stobj1.x"), g.field("xpos1"));
  EXPECT_EQ(g.get("@level/storagedevice/stobj1.y"), g.field("ypos1"));
  EXPECT_EQ(g.get("@level/phit.visible"), "true");
  EXPECT_EQ(g.get("@level/prev_inv.alpha"), "0.5");
  EXPECT_EQ(g.get("@level/nhit.visible"), "false");
}

TEST(EngineStripOnScreen, UsingTheOnlyItemOfAPageEmptiesTheWindowUntilPagingBack) {
  SmallGame g;
  g.take({1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(g.tap("@level/next_inv"));
  // The page does not turn back by itself when its last item goes; the player has to use the
  // previous arrow, which stays open.
  g.level->removeFromStrip(6);
  EXPECT_EQ(g.get("@level/storagedevice/stobj6.visible"), "false");
  EXPECT_EQ(g.field("free6"), "0");
  EXPECT_EQ(g.get("@level/nhit.visible"), "true");
  ASSERT_TRUE(g.tap("@level/prev_inv"));
  for (int id = 1; id <= 5; ++id) EXPECT_TRUE(g.tap("@level/storagedevice/stobj" + std::to_string(id))) << id;
}

// An item used up keeps its last slot in refid; held says whether it is still there.
TEST(EngineStripOnScreen, HeldFollowsTheItemThroughTakingAndUsingUp) {
  SmallGame g;
  EXPECT_EQ(g.field("held2"), "false");
  g.take({1, 2, 3});
  EXPECT_EQ(g.field("held2"), "true");
  g.level->removeFromStrip(2);
  EXPECT_EQ(g.field("held2"), "false");
  // Items 2 and 3 now both report slot 2, so refid alone cannot tell which of them is there.
  EXPECT_EQ(g.field("refid2"), "2");
  EXPECT_EQ(g.field("held3"), "true");  // moved into the freed slot
  EXPECT_EQ(g.field("refid3"), "2");
}

TEST(EngineStripOnScreen, AnItemTakenOnALaterPageLandsInAParkedSlot) {
  SmallGame g;
  g.take({1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(g.tap("@level/next_inv"));
  g.level->removeFromStrip(2);  // slot 6 empties as item 6 moves into slot 5, which is parked
  // Slot 6 is the first free one and, on page 1, stands at home 6 - 5 = 1, so item 7 appears in
  // the window at once.
  g.take({7});
  EXPECT_EQ(g.slotOf(7), 6);
  EXPECT_EQ(g.slotOf(6), 5);
  EXPECT_EQ(g.get("@level/storagedevice/stobj6.y"), "-428.6");
  EXPECT_EQ(g.get("@level/storagedevice/stobj7.x"), g.field("xpos1"));
}

TEST(EngineStrip, AShorterStripFillsOnlyItsSlotsAndLooksAheadOnlyWhereAPageFollows) {
  // The second argument sets the slots: ten make two pages, and the eleventh item is refused
  // although the capacity is 20.
  InventoryStrip s(20, 10);
  EXPECT_EQ(s.slotCount(), 10);
  for (int id = 1; id <= 10; ++id) EXPECT_EQ(s.addstorage(id), id);
  EXPECT_EQ(s.addstorage(11), 0);
  // An item that was never placed has refid 0, unlike a used one, which keeps its old slot.
  EXPECT_EQ(s.refid(11), 0);
  EXPECT_EQ(s.nextArrowEnabled(), true);
  s.nextPage();
  // The second page is the last that holds slots: no arrow state to give.
  EXPECT_EQ(s.nextArrowEnabled(), std::nullopt);
  EXPECT_EQ(s.homeOf(6), 1);
  EXPECT_EQ(s.homeOf(5), std::nullopt);
  s.release(1);
  auto moves = s.closeGap();
  // Items 2 to 10 each move down one slot, so item 10 ends in slot 9 and slot 10 becomes empty.
  EXPECT_EQ(moves.size(), 9u);
  EXPECT_EQ(s.slot(9).objectId, 10);
  EXPECT_EQ(s.slot(10).free, 0);
}
