#pragma once
#include <string>
#include <utility>
#include <vector>

#include "puzzles/puzzle.hpp"

namespace puzzles {

struct DialRowsDesign {
  // Dials turned by button k (s1, s2, ...): row k's names.
  std::vector<std::vector<std::string>> rows;
  int lastFrame = 6;
  int wrapTo = 2;  // frame 1 is the blank start
  std::vector<std::pair<std::string, int>> target;  // dials that are looked at
  PuzzleOutcome outcome;
};

// Rows of dials, each row turned by one button: a press on button k moves
// every dial of row k on by one frame.
class LinkedDialRows : public Puzzle {
 public:
  explicit LinkedDialRows(const DialRowsDesign& design) : Puzzle(design.outcome), design_(design) {}
  void init() override;

 private:
  void press(int k);
  bool arranged() const;

  const DialRowsDesign& design_;
};

}  // namespace puzzles
