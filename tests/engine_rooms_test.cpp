// Rooms beyond the side room zoom like the first two: a level of four rooms
// whose third room has zoom areas of its own, one of which leads on into a
// fourth room. What a level does differently is its design's: what an area
// hides while zoomed, its re-zooms, its counters' first values.
#include <gtest/gtest.h>

#include <sstream>

#include "engine_fixture.hpp"

using engine_testing::LevelGame;
using namespace engine;

namespace {

// Main room "bg1": area 1 (x 2) leads to "bg3", area 2 (x 3) at (700, 400)
// frames a mark that the third re-zoom sets; the first two re-zooms are plain
// zoom-outs. Third room "bg3": area 1 (x 3) at (400, 300) hides the room's
// glass while zoomed, area 2 (x 2) leads to "bg4". Fourth room "bg4": area 1
// (x 4). The side room "bg2" is never entered.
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
symbol r_mark frames=2
  graphic square.svg scale=0.2
end
symbol r_main_room
  graphic square.svg scaleX=11.47 scaleY=6.59
  clip mark r_mark x=700 y=400
end
symbol r_third_room
  graphic square.svg scaleX=11.47 scaleY=6.59
  clip glass r_button x=400 y=300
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
  clip baseImage r_main_room frames=2
  clip baseImage r_room frames=3
  clip baseImage r_third_room frames=4
  clip baseImage r_room frames=5
  clip hit1 r_zone frames=2 x=100 y=100
  clip hit2 r_zone frames=2 x=700 y=400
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
              {.label = "bg1", .backButton = "pback_btn", .zoomFactors = {2, 3}, .leadsTo = {{1, "bg3"}}},
              {.label = "bg2", .backButton = "vback_btn"},
              {.label = "bg3",
               .backButton = "vback_btn1",
               .zoomFactors = {3, 2},
               .leadsTo = {{2, "bg4"}},
               .hiddenWhileZoomed = {{1, "glass"}}},
              {.label = "bg4", .backButton = "vback_btn2", .zoomFactors = {4}},
          },
      .rezooms = {{}, {}, {.area = 2, .factor = 5, .atEnd = {show(inRoom("mark"), 2)}}},
      .counterStarts = {{"kk2", 4}, {"th1", 1}},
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
  Rooms() : LevelGame(roomsLibrary(), registerRooms, "rooms_level") {}
  void enterThirdRoom() {
    EXPECT_TRUE(tap("@level/hit1"));
    wait(1001);
  }
};

TEST(EngineRooms, AThirdRoomZoomsOntoItsAreasAndBackLikeTheSideRoom) {
  Rooms g;
  g.enterThirdRoom();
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
  g.enterThirdRoom();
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
  g.enterThirdRoom();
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

TEST(EngineRooms, WhatAnAreaHidesWhileZoomedIsTheRoomsOwnAndComesBackOnTheWayOut) {
  Rooms g;
  g.enterThirdRoom();
  ASSERT_TRUE(g.tap("@level/hit2"));  // another area leaves it alone while it zooms
  g.wait(400);
  g.level->backFrom(2);
  g.wait(600);
  EXPECT_EQ(g.get("@level/baseImage/glass.visible"), "true");
  ASSERT_TRUE(g.tap("@level/hit1"));
  g.wait(999);
  EXPECT_EQ(g.get("@level/baseImage/glass.visible"), "true");
  g.wait(1);
  EXPECT_EQ(g.get("@level/baseImage/glass.visible"), "false");
  ASSERT_TRUE(g.tap("@level/vback_btn1"));
  EXPECT_EQ(g.get("@level/baseImage/glass.visible"), "true");
}

TEST(EngineRooms, ARezoomOfAnyNumberIsTheDesignsAndOneBeyondItsListDoesNothing) {
  Rooms g;
  g.level->run(engine::Actions{rezoom(4)}, nullptr);
  g.wait(2000);
  EXPECT_FALSE(g.level->mainZoomed());
  EXPECT_EQ(g.get("@level/stop_mc.visible"), "false");
  EXPECT_EQ(g.get("@level/hit2.visible"), "true");

  g.level->run(engine::Actions{rezoom(3)}, nullptr);
  EXPECT_EQ(g.get("@level/stop_mc.visible"), "true");
  g.wait(500);  // zoomed out; the follow-up zoom starts
  EXPECT_EQ(g.field("pzhbg1"), "2");
  EXPECT_EQ(g.field("pnumm"), "5");
  EXPECT_EQ(g.frameOf("baseImage/mark"), 1);
  g.wait(1000);
  EXPECT_EQ(g.frameOf("baseImage/mark"), 2);
  EXPECT_EQ(g.get("@level/baseImage.scaleX"), "5");
  EXPECT_EQ(g.get("@level/baseImage.x"), "-2926.5");  // 573.5 - 700 x 5
  EXPECT_EQ(g.get("@level/pback_btn.visible"), "true");

  g.level->pbackfunction12();  // the second: a plain zoom-out
  g.wait(500);
  EXPECT_FALSE(g.level->mainZoomed());
  EXPECT_EQ(g.get("@level/baseImage.scaleX"), "1");
  EXPECT_EQ(g.get("@level/stop_mc.visible"), "false");
  EXPECT_EQ(g.get("@level/hit1.visible"), "true");
}

TEST(EngineRooms, ACountersFirstValueIsTheDesignsAndOnlyCountersTakeOne) {
  Rooms g;
  EXPECT_EQ(g.field("kk2"), "4");
  EXPECT_EQ(g.field("kk1"), "1");
  EXPECT_EQ(g.field("kk7"), "1");  // this design does not start it elsewhere
  EXPECT_EQ(g.field("th1"), "false");
}

}  // namespace
