#pragma once
#include <string>
#include <vector>

#include "engine/level_entry.hpp"

namespace platform::monkey {

// What the monkey looks for by name in whichever level runs: the landmarks
// of every level of the game, each name once, in the order of the levels.
struct Landmarks {
  std::vector<std::string> itemStrips, zoomOuts, closeUps, exitBanners;

  static Landmarks of(engine::LevelList levels);
};

}  // namespace platform::monkey
