/*
 * Turns the pressed dial one frame on, then compares the whole row with the target and passes the
 * result to Puzzle::check().
 */
#include "puzzles/dial_row.hpp"

namespace puzzles {

void DialRow::init() {
  wireAfter(design_.wireDelayMs, [this] {
    for (int k = 1; k <= design_.pieces; ++k) wirePiece(piece(k), [this](int n) { press(n); }, k);
  });
}

void DialRow::press(int k) {
  if (!accepting()) return;
  if (auto p = piece(k)) {
    int f = p->currentFrame();
    // With lastFrame 5 and wrapTo 2, frame 4 goes to 5 and 5 goes to 2.
    p->gotoAndStop(f >= design_.lastFrame ? design_.wrapTo : f + 1);
    pieceSound("dial");
  }
  check(arranged());
}

bool DialRow::arranged() const {
  for (int k = 1; k <= design_.pieces; ++k) {
    std::size_t i = static_cast<std::size_t>(k - 1);
    if (i >= design_.target.size() || frameOf(piece(k)) != design_.target[i]) return false;
  }
  return true;
}

}  // namespace puzzles
