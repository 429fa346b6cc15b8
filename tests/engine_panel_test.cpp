/*
 * Opens and closes the panels that belong to strip items and checks what each step does to the
 * room, the strip and the selection. A tap on the item's icon hides it and slides its panel in
 * over 500 ms; closing slides the panel on and then either returns the icon or drops the item for
 * good. Most state changes at once, while the slide goes on, and the tests press in that gap on
 * purpose.
 */
#include <gtest/gtest.h>

#include "engine_fixture.hpp"

using engine_testing::SmallGame;

TEST(EnginePanels, TappingAnItemWithAPanelSlidesItInAndSelectsNothing) {
  SmallGame g;
  g.take({1, 5});
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj1"));
  EXPECT_EQ(g.field("panelvar1"), "true");
  EXPECT_EQ(g.field("dummy"), "none");
  EXPECT_EQ(g.field("num"), "1");
  EXPECT_EQ(g.get("ophide.visible"), "true");
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "true");
  EXPECT_EQ(g.get("@level/storagedevice/stobj1.visible"), "false");
  EXPECT_EQ(g.get("@level/panel1.visible"), "true");
  EXPECT_EQ(g.get("@level/panel1.x"), "2033");
  g.wait(500);
  EXPECT_EQ(g.get("@level/panel1.x"), "529");
  EXPECT_EQ(g.get("@level/panel1.y"), "318");
  // The room is covered; the strip is not.
  EXPECT_NE(g.tapError("@level/hit2").find("covered"), std::string::npos);
  // Selected while the panel is open, so that closing has a selection and glows to clear.
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj5"));
  EXPECT_EQ(g.field("dummy"), "stobj5");

  ASSERT_TRUE(g.tap("@level/panel1/close1"));
  EXPECT_EQ(g.field("panelvar1"), "false");
  EXPECT_EQ(g.field("dummy"), "none");
  EXPECT_EQ(g.get("ophide.visible"), "false");
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "false");
  g.wait(500);
  // The panel leaves on the far side: it came from x = 2033, rested at 529 and goes on to -899.
  EXPECT_EQ(g.get("@level/panel1.x"), "-899");
  // Its pick-up not taken, the jar comes back to the strip, without glows.
  EXPECT_EQ(g.get("@level/storagedevice/stobj1.visible"), "true");
  EXPECT_EQ(g.get("@level/storagedevice/stobj1.glow"), "false");
  EXPECT_EQ(g.get("@level/storagedevice/pos1.glow"), "false");
  EXPECT_EQ(g.get("@level/storagedevice/stobj5.glow"), "false");
  EXPECT_EQ(g.slotOf(1), 1);
}

TEST(EnginePanels, WhileOneIsOpenAnotherPanelItemIsSelectedNotOpened) {
  SmallGame g;
  g.take({1, 2});
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj1"));
  g.wait(500);
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj2"));
  EXPECT_EQ(g.field("dummy"), "stobj2");
  EXPECT_EQ(g.get("@level/storagedevice/stobj2.glow"), "true");
  EXPECT_EQ(g.get("@level/storagedevice/pos2.glow"), "true");
  EXPECT_EQ(g.get("@level/panel2.visible"), "false");
  // A second panel item is treated as a plain one, so that it can be used inside the open panel;
  // panel 1 stays the open one.
  EXPECT_EQ(g.level->openPanelNumber(), 1);
}

TEST(EnginePanels, AContainerLeavesTheStripOnceItsContentIsTaken) {
  SmallGame g;
  g.take({1, 4, 5});
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj1"));
  g.wait(500);
  ASSERT_TRUE(g.tap("@level/panel1/inner/zs1"));
  // The icon in the strip follows the change made inside the panel.
  EXPECT_EQ(g.frameOf("storagedevice/stobj1/obj1"), 2);
  ASSERT_TRUE(g.tap("@level/panel1/inner/thing3"));
  // Items 1, 4 and 5 hold slots 1 to 3, so the new item gets slot 4. Once the container goes,
  // items 4, 5 and 3 stand in slots 1, 2 and 3.
  EXPECT_EQ(g.slotOf(3), 4);

  ASSERT_TRUE(g.tap("@level/panel1/close1"));
  EXPECT_TRUE(g.flag("fr1"));
  EXPECT_EQ(g.slotOf(1), 0);
  EXPECT_EQ(g.get("@level/storagedevice/stobj1.visible"), "false");
  EXPECT_EQ(g.slotOf(4), 1);  // the others closed ranks
  EXPECT_EQ(g.slotOf(3), 3);

  // A second close, clicked while it slides away, changes nothing more.
  g.level->closePanel(1);
  // Slot 1 now belongs to item 4, so a repeated removal would cost the player another item.
  EXPECT_EQ(g.get("@level/storagedevice/stobj1.visible"), "false");
  EXPECT_EQ(g.slotOf(4), 1);
  EXPECT_EQ(g.slotOf(3), 3);
  EXPECT_EQ(g.field("free4"), "0");
}

TEST(EnginePanels, ClosingAClosedPanelDoesNotUndoAnotherOpenOne) {
  SmallGame g;
  g.take({1, 2});
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj1"));
  g.wait(500);
  ASSERT_TRUE(g.tap("@level/panel1/close1"));
  ASSERT_TRUE(g.tap("@level/storagedevice/stobj2"));
  EXPECT_EQ(g.level->openPanelNumber(), 2);
  g.level->closePanel(1);  // panel 1's close button, clicked while it slides away
  // This field was false after panel 1 closed, so it is true on account of panel 2 and must
  // survive the late close of panel 1.
  EXPECT_EQ(g.field("panelvar1"), "true");
  EXPECT_EQ(g.get("@level/panel_stop_mc.visible"), "true");
  EXPECT_EQ(g.get("ophide.visible"), "true");
}
