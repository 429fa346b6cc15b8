/*
 * Describes the level's views, rooms and view buttons as three tables that refer to one another by
 * view name alone, so a renamed view has to change in each table that mentions it. Two views, zs9
 * and zs17, stand in no room's list and are the targets of the view buttons instead.
 */
#include "levels/level1_content.hpp"

namespace levels::level1_content {

// A zs view's number is its suffix plus three, with gaps kept: zs4 has 7 and zs18 has 21.
std::vector<ViewInfo> views() {
  return {
      {"bg1", 2, "", true,
       {"eggDraw", "skeletonDraw", "snakePuz", "clueBox4", "clueBox5", "clueBox6", "clueBox7", "skullCupboardDraw"}},
      {"bg2", 3, "", true,
       {"shellBox", "birdStand1", "birdStand2", "birdStand3", "birdStand4", "starFishCupboard", "footPrintCupboard",
        "animal1", "animal2", "animal3"},
       // The birds start over on every visit of the side room.
       {"birdBoolean1", "birdBoolean2", "birdBoolean3", "birdBoolean4"}},
      {"zs1", 4, "bg1"},
      {"zs2", 5, "bg1"},
      {"zs4", 7, "bg2"},
      {"zs6", 9, "bg1"},
      {"zs7", 10, "bg1"},
      {"zs8", 11, "bg2"},
      {"zs9", 12, "bg2", false},
      {"zs10", 13, "bg1"},
      {"zs11", 14, "bg1"},
      {"zs12", 15, "bg2"},
      {"zs13", 16, "bg2"},
      {"zs16", 19, "bg2"},
      {"zs17", 20, "zs18"},
      {"zs18", 21, "bg1"},
  };
}

std::vector<RoomView> rooms() {
  return {
      {"bg1", {"zs1", "zs2", "zs6", "zs11", "zs18", "zs10", "zs7"}, "nextBtn", "bg2"},
      {"bg2", {"zs16", "zs4", "zs8", "zs13", "zs12"}, "prevBtn", "bg1"},
  };
}

// Each row reads from view, hit area, target view; both targets need their own row in views().
std::vector<ViewButton> viewButtons() {
  return {
      {"zs8", "starFishHit", "zs9"},  // the cupboard's star fish, up close
      {"zs18", "doorHit", "zs17"},    // the door's device
  };
}

}  // namespace levels::level1_content
