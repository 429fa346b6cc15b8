#pragma once
#include "stage/clip.hpp"

namespace puzzles {

// The snake in its glass case ("zs1"): two swaps of its segments put it
// right, the first of its head and tail, then of the two segments behind the
// head; the case then opens on the three shells.
class SnakeSwapPuzzle : public stage::Clip {
 public:
  static constexpr double kOpenDelayMs = 300;

  void init() override { solvePuz1(); }
  std::optional<std::string> field(std::string_view name) const override;

  void solvePuz2(int segment);

 private:
  void solvePuz1();
  void openSnakePuzCupboard();

  int count_ = 0;
  int click1_ = 0, click2_ = 0;
  bool snakePuzVar1_ = false;  // the first swap is done
};

}  // namespace puzzles
