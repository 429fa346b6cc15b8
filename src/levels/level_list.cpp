/*
 * Gathers what the rest of the program needs to run each level into one ordered list, which main
 * hands to both the shell game and the monkey run. An entry holds functions to call later, not
 * their results, plus the names of the level's landmarks.
 */
#include "levels/level_list.hpp"

#include "levels/level1.hpp"
#include "levels/level2.hpp"
#include "levels/level3.hpp"
#include "levels/level4.hpp"
#include "levels/level5.hpp"
#include "levels/level_hints.hpp"

namespace levels {

namespace {

// Level 1 keeps its items in a strip of its own and leaves its views by the
// back button of its frame.
constexpr engine::LevelLandmarks kLevel1Landmarks{
    .itemStrip = "inventory", .zoomOut = "bck_btn", .closeUps = "panelMc", .exitBanner = "levelCompleted"};

}  // namespace

// Entries carry no level number, so their order here is what tells the levels apart.
engine::LevelList allLevels() {
  static constexpr engine::LevelEntry kLevels[] = {
      {.registerClasses = registerLevel1,
       .assetNeeds = level1AssetNeeds,
       .landmarks = kLevel1Landmarks,
       .hints = level1Hints},
      {.registerClasses = registerLevel2,
       .assetNeeds = level2AssetNeeds,
       .landmarks = engine::kEngineLandmarks,
       .hints = level2Hints},
      {.registerClasses = registerLevel3,
       .assetNeeds = level3AssetNeeds,
       .landmarks = engine::kEngineLandmarks,
       .hints = level3Hints},
      {.registerClasses = registerLevel4,
       .assetNeeds = level4AssetNeeds,
       .landmarks = engine::kEngineLandmarks,
       .hints = level4Hints},
      {.registerClasses = registerLevel5,
       .assetNeeds = level5AssetNeeds,
       .landmarks = engine::kEngineLandmarks,
       .hints = level5Hints},
  };
  // The array is static, so a list that merely refers to it remains valid after the return.
  return kLevels;
}

}  // namespace levels
