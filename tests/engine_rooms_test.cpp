// Rooms beyond the side room zoom like the first two: a level of four rooms
// whose third room has zoom areas of its own, one of which leads on into a
// fourth room.
#include <gtest/gtest.h>

#include <sstream>

#include "engine_fixture.hpp"

using engine_testing::LevelGame;
using namespace engine;

namespace {

// Main room "bg1": area 1 (x 2) leads to "bg3". Third room "bg3": area 1
// (x 3) at (400, 300), area 2 (x 2) leads to "bg4". Fourth room "bg4": area
// 1 (x 4). The side room "bg2" is never entered.
std::string roomsClips() {
  std::ostringstream c;
  c << R"(
symbol r_zone
  hit area box=100x100 x=-50 y=-50
end
symbol r_blocker
  hit area box=1147x659
end
symbol r_button
  graphic square.svg x=-20 y=-20 scale=0.4
end
symbol r_room
  graphic square.svg scaleX=11.47 scaleY=6.59
end
symbol r_strip
)";
  for (int i = 1; i <= 30; ++i)
    c << "  clip pos" << i << " r_button x=" << 373 + 100 * (i - 1) << " y=" << (i <= 5 ? 550 : 760) << "\n";
  c << R"(end
symbol rooms_level frames=5 play
  label 2 bg1
  label 3 bg2
  label 4 bg3
  label 5 bg4
  clip baseImage r_room frames=2
  clip baseImage r_room frames=3
  clip baseImage r_room frames=4
  clip baseImage r_room frames=5
  clip hit1 r_zone frames=2 x=100 y=100
  clip hit1 r_zone frames=4 x=400 y=300
  clip hit2 r_zone frames=4 x=900 y=500
  clip hit1 r_zone frames=5 x=600 y=200
  clip pback_btn r_button frames=2 x=62 y=548
  clip vback_btn r_button frames=3 x=62 y=548
  clip vback_btn1 r_button frames=4 x=62 y=548
  clip vback_btn2 r_button frames=5 x=62 y=548
  clip stop_mc r_blocker
  clip panel_stop_mc r_blocker
  clip storagedevice r_strip
  clip prev_inv r_button x=280 y=550
  clip next_inv r_button x=866 y=550
  clip phit r_button x=280 y=550
  clip nhit r_button x=866 y=550
  clip levelCompleted r_button x=550 y=-331
end
)";
  return c.str();
}

const LevelDesign& roomsDesign() {
  static const LevelDesign design{
      .number = 3,
      .rooms =
          {
              {.label = "bg1", .backButton = "pback_btn", .zoomFactors = {2}, .leadsTo = {{1, "bg3"}}},
              {.label = "bg2", .backButton = "vback_btn"},
              {.label = "bg3", .backButton = "vback_btn1", .zoomFactors = {3, 2}, .leadsTo = {{2, "bg4"}}},
              {.label = "bg4", .backButton = "vback_btn2", .zoomFactors = {4}},
          },
  };
  return design;
}

void registerRooms(stage::Runtime& rt) {
  rt.registerClass("rooms_level", [] { return std::make_shared<Level>(roomsDesign()); });
}

const stage::Library& roomsLibrary() {
  static const stage::Library lib = engine_testing::libraryOf(roomsClips(), "rooms.clips");
  return lib;
}

struct Rooms : LevelGame {
  Rooms() : LevelGame(roomsLibrary(), registerRooms, "rooms_level") {
    EXPECT_TRUE(tap("@level/hit1"));
    wait(1001);
  }
};

TEST(EngineRooms, AThirdRoomZoomsOntoItsAreasAndBackLikeTheSideRoom) {
  Rooms g;
  ASSERT_EQ(g.field("room"), "bg3");
  EXPECT_EQ(g.get("@level/vback_btn1.visible"), "true");
  EXPECT_FALSE(g.level->zoomed(2));

  ASSERT_TRUE(g.tap("@level/hit1"));
  EXPECT_TRUE(g.level->zoomed(2));
  EXPECT_EQ(g.get("@level/stop_mc.visible"), "true");
  EXPECT_EQ(g.get("@level/vback_btn1.visible"), "false");
  EXPECT_EQ(g.get("@level/hit2.visible"), "false");
  g.wait(1000);
  EXPECT_EQ(g.get("@level/stop_mc.visible"), "false");
  EXPECT_EQ(g.get("@level/vback_btn1.visible"), "true");
  EXPECT_EQ(g.get("@level/baseImage.scaleX"), "3");
  EXPECT_EQ(g.get("@level/baseImage.x"), "-626.5");  // 573.5 - 400 x 3
  EXPECT_EQ(g.get("@level/baseImage.y"), "-570.5");  // 329.5 - 300 x 3
  // The main room's record still names the area that led here.
  EXPECT_EQ(g.field("pzhbg1"), "1");
  EXPECT_EQ(g.field("pnumm"), "2");

  ASSERT_TRUE(g.tap("@level/vback_btn1"));  // zoomed: zooms out, stays in the room
  EXPECT_EQ(g.get("@level/vback_btn1.visible"), "false");
  g.wait(500);
  EXPECT_EQ(g.field("room"), "bg3");
  EXPECT_FALSE(g.level->zoomed(2));
  EXPECT_EQ(g.get("@level/baseImage.scaleX"), "1");
  EXPECT_EQ(g.get("@level/vback_btn1.visible"), "true");
  EXPECT_EQ(g.get("@level/hit1.visible"), "true");
  EXPECT_EQ(g.get("@level/hit2.visible"), "true");

  ASSERT_TRUE(g.tap("@level/vback_btn1"));  // unzoomed: back to the main room
  EXPECT_EQ(g.field("room"), "bg1");
  g.wait(1);
  EXPECT_EQ(g.get("@level/pback_btn.visible"), "false");
  EXPECT_EQ(g.get("@level/hit1.visible"), "true");
}

TEST(EngineRooms, AThirdRoomsZoomOutCancelsTheAreaThatWouldLeadOn) {
  Rooms g;
  ASSERT_TRUE(g.tap("@level/hit2"));
  g.wait(400);
  g.level->backFrom(2);
  g.wait(2000);
  EXPECT_EQ(g.field("room"), "bg3");
  EXPECT_FALSE(g.level->zoomed(2));
  EXPECT_EQ(g.get("@level/stop_mc.visible"), "false");
  EXPECT_EQ(g.get("@level/vback_btn1.visible"), "true");
}

TEST(EngineRooms, ARoomReachedFromAThirdRoomZoomsAndLeadsBackToTheMainRoom) {
  Rooms g;
  ASSERT_TRUE(g.tap("@level/hit2"));
  g.wait(1000);
  ASSERT_EQ(g.field("room"), "bg4");
  EXPECT_EQ(g.get("@level/baseImage.scaleX"), "1");  // entered afresh
  ASSERT_TRUE(g.tap("@level/hit1"));
  g.wait(1000);
  EXPECT_EQ(g.get("@level/baseImage.scaleX"), "4");
  EXPECT_TRUE(g.level->zoomed(3));
  ASSERT_TRUE(g.tap("@level/vback_btn2"));
  g.wait(500);
  EXPECT_FALSE(g.level->zoomed(3));
  EXPECT_EQ(g.field("room"), "bg4");
  ASSERT_TRUE(g.tap("@level/vback_btn2"));
  EXPECT_EQ(g.field("room"), "bg1");
  // Entering and leaving rooms ran the first-entry set-up once.
  EXPECT_EQ(g.host->timerStarts, 1);
}

}  // namespace
