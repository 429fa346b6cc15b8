// What level 2's code addresses in the clip library, for the asset check.
#include "engine/asset_needs.hpp"
#include "levels/level2.hpp"
#include "levels/level2_scenes.hpp"
#include "puzzles/level2_puzzles.hpp"

namespace levels {

std::vector<stage::AssetNeed> level2AssetNeeds() {
  engine::AssetNeeds needs("level2");
  needs.addLevel(level2Design());
  needs.addScenes(level2Scenes());
  puzzles::addLevel2PuzzleNeeds(needs);
  // The clips whose behaviour is bound to their symbol must stand under the
  // names the rules use, and the puzzles inside the clips they lock.
  for (auto path : {"baseImage/place1", "baseImage/door", "baseImage/place3", "baseImage/place3/zoo2",
                    "baseImage/place4", "baseImage/place5/loc", "baseImage/place5/s1", "baseImage/place5/s2",
                    "baseImage/place6/loc", "baseImage/place6/zs1", "baseImage/place6/pla", "baseImage/puz/zoo1",
                    "baseImage/puz2/zoo3", "baseImage/box/zoo4", "baseImage/cq", "baseImage/cq1",
                    "baseImage/jhstfb_194", "baseImage/aw_198", "baseImage/i_190", "panel1/tg_136",
                    "panel2/fvcopy2_140", "panel3/hrstdngdtrxghn_111", "panel4/objj", "panel4/hitstobj1",
                    "panel5/_8tujm_148"})
    needs.add("level2", path);
  for (int id = 1; id <= 5; ++id)
    needs.add("level2", "storagedevice/stobj" + std::to_string(id) + "/obj" + std::to_string(id));
  return needs.take();
}

}  // namespace levels
