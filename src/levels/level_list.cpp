#include "levels/level_list.hpp"

#include "level1/register_level1.hpp"
#include "levels/level2.hpp"
#include "levels/level3.hpp"
#include "levels/level4.hpp"
#include "levels/level5.hpp"

namespace levels {

engine::LevelList allLevels() {
  static constexpr engine::LevelEntry kLevels[] = {
      {.registerClasses = level1::registerLevel1Classes, .assetNeeds = level1::level1AssetNeeds},
      {.registerClasses = registerLevel2, .assetNeeds = level2AssetNeeds},
      {.registerClasses = registerLevel3, .assetNeeds = level3AssetNeeds},
      {.registerClasses = registerLevel4, .assetNeeds = level4AssetNeeds},
      {.registerClasses = registerLevel5, .assetNeeds = level5AssetNeeds},
  };
  return kLevels;
}

}  // namespace levels
