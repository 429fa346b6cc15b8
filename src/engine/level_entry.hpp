#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "engine/hint_table.hpp"
#include "stage/library.hpp"

namespace stage {
class Runtime;
}

namespace engine {

// The children of a running level that someone playing it looks for by name.
struct LevelLandmarks {
  std::string_view itemStrip;   // the strip of the items taken
  std::string_view zoomOut;     // the button that leaves a close-up
  std::string_view closeUps;    // the close-ups of items are named this and their number
  std::string_view exitBanner;  // slides in once the way out is open
};

// The landmarks of the levels this engine runs, under the names its code
// gives them.
inline constexpr LevelLandmarks kEngineLandmarks{
    .itemStrip = "storagedevice", .zoomOut = "pback_btn", .closeUps = "panel", .exitBanner = "levelCompleted"};

// A level as the program knows it: the binding of its classes (the level's
// own symbol, its scenes and puzzles) to their symbols and what its code
// addresses in the clip library, which the shell that hosts it needs, and its
// landmarks for whoever plays it from outside, and its steps to the exit
// for the hint lantern. The program hands the shell
// the list of them, so that the shell names no level itself.
struct LevelEntry {
  void (*registerClasses)(stage::Runtime& rt);
  std::vector<stage::AssetNeed> (*assetNeeds)();
  LevelLandmarks landmarks;
  const hints::Book& (*hints)() = nullptr;
};

using LevelList = std::span<const LevelEntry>;

}  // namespace engine
