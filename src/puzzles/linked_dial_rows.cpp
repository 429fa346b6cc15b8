/*
 * Each button turns all the dials named in its row, then the target dials are compared and
 * Puzzle::check() decides.
 */
#include "puzzles/linked_dial_rows.hpp"

namespace puzzles {

void LinkedDialRows::init() {
  for (std::size_t k = 1; k <= design_.rows.size(); ++k)
    wirePiece(child("s" + std::to_string(k)), [this](int n) { press(n); }, static_cast<int>(k));
}

void LinkedDialRows::press(int k) {
  if (!accepting() || k < 1 || k > static_cast<int>(design_.rows.size())) return;
  pieceSound("dial");
  // A dial named in two rows is turned by either button; a name without a clip is skipped.
  for (const auto& name : design_.rows[static_cast<std::size_t>(k - 1)]) {
    auto dial = child(name);
    if (!dial) continue;
    int f = dial->currentFrame();
    dial->gotoAndStop(f >= design_.lastFrame ? design_.wrapTo : f + 1);
  }
  check(arranged());
}

bool LinkedDialRows::arranged() const {
  // Dials left out of the target may stand on any frame.
  for (const auto& [name, frame] : design_.target)
    if (frameOf(child(name)) != frame) return false;
  return true;
}

}  // namespace puzzles
