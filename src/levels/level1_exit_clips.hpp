#pragma once
#include "stage/clip.hpp"

namespace levels {

// The mechanism beside the exit door ("zs17"): with the gear in its socket
// it turns, and then the view moves to the door.
class DoorDevice : public stage::Clip {
 public:
  static constexpr double kTurnDelayMs = 300;
  static constexpr double kDoorViewDelayMs = 500;

  void init() override;
};

// The exit door ("zs18"): once open, the level is complete.
class ExitDoor : public stage::Clip {
 public:
  void init() override;
};

}  // namespace levels
