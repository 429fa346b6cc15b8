#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/content.hpp"
#include "stage/clip.hpp"

namespace puzzles {

// What solving a puzzle needs besides its own arrangement, and what it
// changes in the level.
struct PuzzleOutcome {
  engine::Conditions needs;   // level flags, or the frame of an item icon's state clip
  double delayMs = 500;       // between the solving tap and the effects
  engine::Actions immediate;  // at the solving tap (a scripted zoom-out)
  engine::Actions effects;    // after the delay: flag, fixed removal, holder opened
  bool keepsHandCursor = false;
};

// A mini-puzzle inside a scene clip. Every kind reports success the same way:
// input stops, an interstitial is asked for at once, and after a delay the
// level records the solution and opens the clip that the puzzle locked.
class Puzzle : public stage::Clip {
 public:
  explicit Puzzle(const PuzzleOutcome& outcome) : outcome_(outcome) {}

  bool solved() const { return solved_; }
  std::optional<std::string> field(std::string_view name) const override;

 protected:
  // Makes a piece answer presses with `onPress`.
  void wirePiece(const std::shared_ptr<stage::Clip>& piece, std::function<void(int)> onPress, int number);
  // After a move: succeeds when the pieces are arranged and the level's
  // conditions hold.
  void check(bool arranged);
  // The sound of a piece moving (effect `name`), heard at the press.
  void pieceSound(const std::string& name);
  // Every press before success; kinds call it first in their handlers.
  bool accepting() const { return !solved_; }
  // Runs `wire` after `ms` (at once for 0): some boards ignore the presses
  // of their first moments on the screen. Nothing runs once the puzzle is gone.
  void wireAfter(double ms, std::function<void()> wire);

 private:
  void succeed();

  const PuzzleOutcome& outcome_;
  std::vector<std::weak_ptr<stage::Clip>> wired_;
  bool solved_ = false;
};

// The frame a piece shows, or 0 when the piece is missing.
int frameOf(const std::shared_ptr<stage::Clip>& piece);

}  // namespace puzzles
