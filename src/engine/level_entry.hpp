#pragma once
#include <span>
#include <vector>

#include "stage/library.hpp"

namespace stage {
class Runtime;
}

namespace engine {

// A level as the shell that hosts it needs it: the binding of its classes
// (the level's own symbol, its scenes and puzzles) to their symbols, and what
// its code addresses in the clip library. The program hands the shell the
// list of them, so that the shell names no level itself.
struct LevelEntry {
  void (*registerClasses)(stage::Runtime& rt);
  std::vector<stage::AssetNeed> (*assetNeeds)();
};

using LevelList = std::span<const LevelEntry>;

}  // namespace engine
