// The look-ups a view-stack level makes in its design: which close-up a room
// hotspot opens, which views are rooms, and rows found by name or number.
#include <gtest/gtest.h>

#include "engine/view_stack_design.hpp"

namespace {

using namespace engine::view_stack;

// The hall has two targets, the cellar is a room with none, and the desk is a view but not a room,
// so the look-ups below meet a full row, an empty one and a missing one.
Design twoRooms() {
  Design d;
  d.views = {{"hall", 2}, {"cellar", 3}, {"desk", 4, "hall"}, {"shelf", 5, "hall"}};
  d.rooms = {{"hall", {"desk", "shelf"}}, {"cellar", {}}};
  d.groupChecks = {{.name = "drawers", .sets = "d1"}};
  d.panelItems = {{.item = 4, .part = "paper"}};
  return d;
}

TEST(ViewStackDesign, RoomHotspotsCountFromOneAndStopAtTheLastTarget) {
  const Design d = twoRooms();
  struct Case {
    std::string_view room;
    int hotspot;
    std::string_view target;
  };
  // Hotspot 1 is the first target in the room's list, "desk", and 2 is "shelf". Numbers outside 1
  // to 2, a room without targets and a view that is no room all give an empty name instead of
  // reading past the list.
  for (auto c : {Case{"hall", 1, "desk"}, Case{"hall", 2, "shelf"}, Case{"hall", 0, ""}, Case{"hall", 3, ""},
                 Case{"hall", -1, ""}, Case{"cellar", 1, ""}, Case{"desk", 1, ""}})
    EXPECT_EQ(d.hotspotTarget(c.room, c.hotspot), c.target) << c.room << " " << c.hotspot;
  EXPECT_EQ(d.hotspotCount("hall"), 2);
  EXPECT_EQ(d.hotspotCount("cellar"), 0);
  EXPECT_EQ(d.hotspotCount("desk"), 0);
}

TEST(ViewStackDesign, OnlyTheRoomsAreRoomViews) {
  const Design d = twoRooms();
  EXPECT_TRUE(d.isRoomView("hall"));
  EXPECT_TRUE(d.isRoomView("cellar"));
  // Level-long containers name no view at all.
  for (auto label : {"desk", "", "attic"}) EXPECT_FALSE(d.isRoomView(label)) << label;
}

TEST(ViewStackDesign, RowsAreFoundByTheirKeyOrNotAtAll) {
  const Design d = twoRooms();
  // The assertion ends the test on a null row, since the next line reads through the pointer.
  ASSERT_NE(d.viewNamed("shelf"), nullptr);
  EXPECT_EQ(d.viewNamed("shelf")->frame, 5);
  EXPECT_EQ(d.viewNamed("attic"), nullptr);
  ASSERT_NE(d.groupCheckNamed("drawers"), nullptr);
  EXPECT_EQ(d.groupCheckNamed("drawers")->sets, "d1");
  EXPECT_EQ(d.groupCheckNamed(""), nullptr);
  ASSERT_NE(d.panelItem(4), nullptr);
  // The key is the item number, not the position: item 4 is the first and only row.
  EXPECT_EQ(d.panelItem(4)->part, "paper");
  EXPECT_EQ(d.panelItem(5), nullptr);
}

}  // namespace
