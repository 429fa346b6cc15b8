// What level 3's code addresses in the clip library, for the asset check.
#include "engine/asset_needs.hpp"
#include "levels/level3.hpp"
#include "levels/level3_scenes.hpp"
#include "puzzles/level3_puzzles.hpp"

namespace levels {

std::vector<stage::AssetNeed> level3AssetNeeds() {
  engine::AssetNeeds needs("level3");
  needs.addLevel(level3Design());
  needs.addScenes(level3Scenes());
  puzzles::addLevel3PuzzleNeeds(needs);
  // The clips whose behaviour is bound to their symbol must stand under the
  // names the rules use, and the puzzles inside the clips they lock.
  for (auto path : {"baseImage/thing1", "baseImage/place1", "baseImage/place1/loc", "baseImage/place2",
                    "baseImage/place3", "baseImage/place7", "baseImage/place8", "baseImage/cup", "baseImage/cup/zos2",
                    "baseImage/t7tuj_699", "baseImage/r_696", "panel1/dthgn_643", "panel2/objj",
                    "panel3/hrstdngdtrxghncopy_650", "panel4/GHFDHG_653", "panel5"})
    needs.add("level3", path);
  // Clips inside clips, named in their holders' symbols.
  needs.add("level3_chest", "place4", "15");
  needs.add("level3_niche", "place7", "38");
  needs.add("level3_stand", "place8", "27");
  for (int k = 1; k <= 4; ++k) needs.add("level3_stand", "bd" + std::to_string(k), "5");
  needs.add("level3_case_closeup", "zos1");
  needs.add("level3_side_room", "place5");
  needs.add("level3_side_room", "place16");
  needs.add("level3_side_room", "cup2");
  needs.add("level3_exit_door", "place5", "3");
  needs.add("level3_cabinet", "place16", "2");
  needs.add("level3_cabinet", "cup");
  needs.add("level3_cabinet", "cup1");
  needs.add("level3_left_door", "zos3");
  needs.add("level3_left_door", "ready1", "2");
  needs.add("level3_left_door", "ready2", "2");
  needs.add("level3_right_door", "zos4");
  needs.add("level3_button_safe", "zos5");
  for (int k = 1; k <= 6; ++k) needs.add("level3_paint_box", "ra" + std::to_string(k), "7");
  for (int b = 1; b <= 9; ++b) needs.add("zos5", "s" + std::to_string(b), "8");
  for (int id = 1; id <= 4; ++id)
    needs.add("level3", "storagedevice/stobj" + std::to_string(id) + "/obj" + std::to_string(id));
  needs.add("level3", "storagedevice/stobj1/obj1", "6");
  needs.add("level3", "storagedevice/stobj9", "5");
  needs.add("level3_icon_case_state", "thing6");
  needs.add("level3_icon_case_state", "thing7");
  return needs.take();
}

}  // namespace levels
