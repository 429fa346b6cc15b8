#pragma once
#include <memory>
#include <vector>

#include "stage/automation.hpp"
#include "stage/library.hpp"
#include "stage/runtime.hpp"

namespace stage {

// A game as the front ends see it: it puts its main clip on the stage and
// answers the automation protocol. The services it reaches outside the game
// (sound, links) are the runtime's.
class Game {
 public:
  virtual ~Game() = default;
  // Registers classes, makes the main clip and adds it to the stage.
  virtual void start(Runtime& rt) = 0;
  virtual AutomationHooks hooks() = 0;
  // Symbols, children and frames the game's code addresses.
  virtual std::vector<AssetNeed> assetNeeds() const = 0;
};

using GameMaker = std::unique_ptr<Game> (*)();

}  // namespace stage
