#pragma once
#include <vector>

#include "engine/content.hpp"
#include "puzzles/puzzle.hpp"

namespace puzzles {

struct SequenceStep {
  int piece = 1;
  engine::Conditions needs;  // the press counts only while these hold
};

// `times` steps of one button in a row.
std::vector<SequenceStep> presses(int piece, int times, const engine::Conditions& needs = {});

struct ButtonSequenceDesign {
  int pieces = 9;                   // s1..sN, frame 1 at rest, a press animation from frame 2
  std::vector<SequenceStep> steps;  // the whole winning sequence
  double wireDelayMs = 0;
  PuzzleOutcome outcome;
};

// Buttons pressed in a fixed order. Each press plays the button and lights
// it; a press that is not the next step starts over and puts every light
// out. The last step is the success, and the lights stay on.
class ButtonSequence : public Puzzle {
 public:
  explicit ButtonSequence(const ButtonSequenceDesign& design) : Puzzle(design.outcome), design_(design) {}
  void init() override;

  int position() const { return kk_; }
  std::optional<std::string> field(std::string_view name) const override;

 private:
  void press(int b);
  std::shared_ptr<stage::Clip> piece(int k) const { return child("s" + std::to_string(k)); }

  const ButtonSequenceDesign& design_;
  int kk_ = 1;  // the step expected next, from 1
};

}  // namespace puzzles
