#pragma once
#include <vector>

#include "puzzles/puzzle.hpp"

namespace puzzles {

struct DialRowDesign {
  int pieces = 4;     // s1..sN, each starting on frame 1
  int lastFrame = 4;  // a press on it shows `wrapTo`
  int wrapTo = 1;     // 2 where frame 1 is a blank start that is never shown again
  std::vector<int> target;  // the winning frame of s1, s2, ...
  double wireDelayMs = 0;
  PuzzleOutcome outcome;
};

// A row of dials: each press turns the pressed dial one step on. Solved when
// every dial shows its winning frame and the level lets it open.
class DialRow : public Puzzle {
 public:
  explicit DialRow(const DialRowDesign& design) : Puzzle(design.outcome), design_(design) {}
  void init() override;

 private:
  void press(int k);
  bool arranged() const;
  std::shared_ptr<stage::Clip> piece(int k) const { return child("s" + std::to_string(k)); }

  const DialRowDesign& design_;
};

}  // namespace puzzles
