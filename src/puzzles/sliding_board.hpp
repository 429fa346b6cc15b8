#pragma once
#include <map>
#include <vector>

#include "puzzles/puzzle.hpp"

namespace puzzles {

struct SlidingBoardDesign {
  std::string board = "puz";             // the child that holds the places s1..sN
  int places = 18;                       // frame 1: empty; 2 and up: tokens
  std::map<int, int> start;              // place -> token frame; the others are empty
  std::vector<std::vector<int>> neighbours;  // by place, from 1
  std::map<int, int> target;             // place -> token frame
  PuzzleOutcome outcome;
};

// Tokens on places joined by lines. A first press remembers a place and
// glows it; the next press moves its token there if that place is a
// neighbour and empty. The check runs after every second press.
class SlidingBoard : public Puzzle {
 public:
  explicit SlidingBoard(const SlidingBoardDesign& design) : Puzzle(design.outcome), design_(design) {}
  void init() override;
  std::optional<std::string> field(std::string_view name) const override;

 private:
  void press(int k);
  bool arranged() const;
  bool adjacent(int from, int to) const;
  std::shared_ptr<stage::Clip> place(int k) const;

  const SlidingBoardDesign& design_;
  bool count_ = false;
  int st_ = 0, cf1_ = 0;
};

}  // namespace puzzles
