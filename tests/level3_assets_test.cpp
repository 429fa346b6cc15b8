// Level 3's tables against the clip library: what the code addresses must be
// drawn under the names and with the frames the code uses.
#include <gtest/gtest.h>

#include "level_assets.hpp"
#include "levels/level3.hpp"

using engine_testing::expectEachEditReported;
using engine_testing::expectEverythingAddressedExists;

TEST(Level3Assets, EverythingTheLevelAddressesExistsInTheLibrary) {
  expectEverythingAddressedExists(levels::level3AssetNeeds);
}

TEST(Level3Assets, ARenamedChildOrAMissingFrameIsReported) {
  expectEachEditReported(levels::level3AssetNeeds,
                         {
                             {"level3_main.clips", "graphic level3/main/box-panel.svg name=zss1", "graphic level3/main/box-panel.svg name=zs2", "zss1"},
                             {"level3.clips", "label 3 bg2", "label 3 bg3", "bg2"},
                             {"level3_items.clips", "clip obj2 level3_icon_case_state", "clip obj9 level3_icon_case_state", "stobj2/obj2"},
                             {"level3_side.clips", "clip ra6 level3_rack_slot", "clip ra7 level3_rack_slot", "ra6"},
                             {"level3_puzzles.clips", "clip s9 level3_button_9", "clip s10 level3_button_9", "s9"},
                             {"level3.clips", "clip hit14 engine_zoom_area", "clip hit15 engine_zoom_area", "hit14"},
                         });
}
