// Level 2's tables against the clip library: what the code addresses must be
// drawn under the names and with the frames the code uses.
#include <gtest/gtest.h>

#include "level_assets.hpp"
#include "levels/level2.hpp"

using engine_testing::expectEachEditReported;
using engine_testing::expectEverythingAddressedExists;

TEST(Level2Assets, EverythingTheLevelAddressesExistsInTheLibrary) {
  expectEverythingAddressedExists(levels::level2AssetNeeds);
}

TEST(Level2Assets, ARenamedChildOrAMissingFrameIsReported) {
  expectEachEditReported(levels::level2AssetNeeds,
                         {
                             {"level2_main.clips", "clip s2 level2_moon_button", "clip s3 level2_moon_button", "s2"},
                             {"level2.clips", "label 3 bg2", "label 3 bg3", "bg2"},
                             {"level2_items.clips", "clip obj4 level2_icon_casket_state", "clip obj9 level2_icon_casket_state", "stobj4/obj4"},
                             {"level2_side.clips", "clip place1 level2_door_lock", "clip place2 level2_door_lock", "place1"},
                             {"level2_puzzles.clips", "clip s9 level2_horse_tile", "clip s10 level2_horse_tile", "s9"},
                             {"level2.clips", "clip hit15 engine_zoom_area", "clip hit16 engine_zoom_area", "hit15"},
                         });
}
