#pragma once

namespace stage {

// The stage a game is drawn for: its size in its own units, which a front
// end stretches over whatever it draws into, and how many timeline frames
// a second its clips step. The game chooses it and hands it to the runtime
// as an option; a front end that names none gets the format the game's art
// was first made for.
struct StageFormat {
  double width = 1147, height = 659;
  double frameRate = 30;
  bool operator==(const StageFormat&) const = default;
};

}  // namespace stage
