#pragma once
#include <memory>
#include <string>
#include <vector>

#include "stage/automation.hpp"
#include "stage/library.hpp"
#include "stage/runtime.hpp"

namespace platform {

// A game as the front ends see it: it puts its main clip on the stage and
// answers the automation protocol.
class Game {
 public:
  virtual ~Game() = default;
  // Registers classes, makes the main clip and adds it to the stage.
  virtual void start(stage::Runtime& rt) = 0;
  virtual stage::AutomationHooks hooks() = 0;
  // Symbols, children and frames the game's code addresses.
  virtual std::vector<stage::AssetNeed> assetNeeds() const = 0;
  // The game's services that the front end hosts (sound, links) are the runtime's.
};

using GameMaker = std::unique_ptr<Game> (*)();

// The stage the game's screens are drawn for, in design units, and the pace
// of their clips; the front ends make the runtime with it.
inline constexpr stage::StageFormat kStageFormat{.width = 1147, .height = 659, .frameRate = 30};

}  // namespace platform
