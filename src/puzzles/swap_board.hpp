#pragma once
#include <string>
#include <vector>

#include "puzzles/puzzle.hpp"
#include "puzzles/swap_choice.hpp"

namespace puzzles {

struct SwapBoardDesign {
  int pieces = 9;  // s1..sN, each showing one of the frames 1..N
  // The winning frame of s1, s2, ...; empty when tile k must show frame k.
  std::vector<int> target;
  double wireDelayMs = 0;
  // The field that holds the dealt start, as the board's level names it.
  std::string startField = "genarr";
  PuzzleOutcome outcome;
};

// A picture cut into tiles and dealt in random order. The first press on a
// tile chooses it without moving or marking anything; the next press swaps
// the two tiles' frames. Solved when every tile shows its winning frame.
class SwapBoard : public Puzzle {
 public:
  explicit SwapBoard(const SwapBoardDesign& design) : Puzzle(design.outcome), design_(design) {}
  void init() override;

  const std::vector<int>& dealt() const { return dealt_; }
  std::optional<std::string> field(std::string_view name) const override;

 private:
  void press(int k);
  bool arranged() const;
  std::shared_ptr<stage::Clip> piece(int k) const { return child("s" + std::to_string(k)); }

  const SwapBoardDesign& design_;
  std::vector<int> dealt_;
  SwapChoice choice_;  // count, st, cf1, cf
};

}  // namespace puzzles
