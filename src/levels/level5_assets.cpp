// What level 5's code addresses in the clip library, for the asset check.
#include "engine/asset_needs.hpp"
#include "levels/level5.hpp"
#include "levels/level5_scenes.hpp"
#include "puzzles/level5_puzzles.hpp"

namespace levels {

std::vector<stage::AssetNeed> level5AssetNeeds() {
  engine::AssetNeeds needs("level5");
  needs.addLevel(level5Design());
  needs.addScenes(level5Scenes());
  puzzles::addLevel5PuzzleNeeds(needs);
  // The clips whose behaviour is bound to their symbol must stand under the
  // names the rules use, and the puzzles inside the clips they lock.
  for (auto path : {"baseImage/thing5", "baseImage/place1", "baseImage/door1", "baseImage/door1/zpr4",
                    "baseImage/door1/lamp10", "baseImage/door1/lamp11", "baseImage/door1/lamp12", "baseImage/place2",
                    "baseImage/door2", "baseImage/pan4", "baseImage/place3", "baseImage/place4", "baseImage/door3",
                    "baseImage/door3/zpr5", "baseImage/place6", "baseImage/cupk", "baseImage/cupk/zpr1",
                    "baseImage/cupk1", "baseImage/cupk1/zpr2", "baseImage/cupk2", "baseImage/cupk2/zpr3",
                    "baseImage/pan3", "baseImage/place7", "baseImage/place7/locj", "baseImage/place8",
                    "baseImage/place8/locj", "baseImage/place8/mon", "baseImage/pan10", "baseImage/pan11",
                    "baseImage/pan12", "panel1/note", "panel2/letter", "panel3/pouch"})
    needs.add("level5", path);
  for (int id = 1; id <= 3; ++id)
    needs.add("level5", "storagedevice/stobj" + std::to_string(id) + "/obj" + std::to_string(id));
  return needs.take();
}

}  // namespace levels
