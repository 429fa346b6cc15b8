/*
 * Merges the landmark names of the levels into one list per kind, so a search needs no knowledge
 * of which level runs.
 */
#include "platform/monkey/landmarks.hpp"

#include <algorithm>

namespace platform::monkey {

Landmarks Landmarks::of(engine::LevelList levels) {
  Landmarks out;
  // An empty name adds nothing; a repeated one keeps its first place.
  auto add = [](std::vector<std::string>& names, std::string_view name) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
  };
  for (const auto& level : levels) {
    add(out.itemStrips, level.landmarks.itemStrip);
    add(out.zoomOuts, level.landmarks.zoomOut);
    add(out.closeUps, level.landmarks.closeUps);
    add(out.exitBanners, level.landmarks.exitBanner);
  }
  return out;
}

}  // namespace platform::monkey
