// What level 4's code addresses in the clip library, for the asset check.
#include "engine/asset_needs.hpp"
#include "levels/level4.hpp"
#include "levels/level4_scenes.hpp"
#include "puzzles/level4_puzzles.hpp"

namespace levels {

std::vector<stage::AssetNeed> level4AssetNeeds() {
  engine::AssetNeeds needs("level4");
  needs.addLevel(level4Design());
  needs.addScenes(level4Scenes());
  puzzles::addLevel4PuzzleNeeds(needs);
  // The clips whose behaviour is bound to their symbol must stand under the
  // names the rules use, and the puzzles inside the clips they lock. The
  // strongbox of the exit key stands behind the open door of the pedestal only.
  for (auto path : {"baseImage/diss", "baseImage/box", "baseImage/place8", "baseImage/place8/locj",
                    "baseImage/place9", "baseImage/place11", "baseImage/cup", "baseImage/cup/zp1", "baseImage/door1",
                    "baseImage/ryhnAEWDC_1082"})
    needs.add("level4", path);
  needs.add("level4", "baseImage/door1/fyuisx7dtyoi_1086");
  for (auto path : {"baseImage/place2", "baseImage/place3", "baseImage/place3/egg1", "baseImage/place3/egg2",
                    "baseImage/place3/egg3", "baseImage/cup2", "baseImage/cup2/bt1", "baseImage/cup2/bt2",
                    "baseImage/cup2/bt3", "baseImage/cup2/zp3", "baseImage/cup1", "baseImage/cup1/zp2",
                    "baseImage/wrgb_1068"})
    needs.add("level4", path);
  needs.add("level4", "baseImage/place6");
  for (auto path : {"panel3/objj", "panel3/hitstobj1", "panel1/zs1", "panel2/zs1"}) needs.add("level4", path);
  for (int id = 1; id <= 3; ++id)
    needs.add("level4", "storagedevice/stobj" + std::to_string(id) + "/obj" + std::to_string(id));
  return needs.take();
}

}  // namespace levels
