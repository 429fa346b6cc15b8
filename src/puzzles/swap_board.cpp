/*
 * Deals frames to the pieces at random and swaps them by pairs of presses. init keeps the deal in
 * dealt_ and wires the pieces after the design's delay; press passes each tap to choice_, applies
 * a completed swap and then tests the board. field reports the choice and the deal as text.
 */
#include "puzzles/swap_board.hpp"

#include "puzzles/random_number.hpp"
#include "stage/runtime.hpp"

namespace puzzles {

void SwapBoard::init() {
  // Must yield at least as many numbers as there are pieces, since the loop reads one for each.
  dealt_ = randomNumber::generateRandom(1, design_.pieces, runtime().random());
  for (int k = 1; k <= design_.pieces; ++k)
    if (auto p = piece(k)) p->gotoAndStop(dealt_[static_cast<std::size_t>(k - 1)]);
  wireAfter(design_.wireDelayMs, [this] {
    for (int k = 1; k <= design_.pieces; ++k) wirePiece(piece(k), [this](int n) { press(n); }, k);
  });
}

void SwapBoard::press(int k) {
  if (!accepting()) return;
  if (!choice_.tap(k, frameOf(piece(k)))) {
    pieceSound("select");
  } else {
    pieceSound("tile");
    if (auto first = piece(choice_.chosen)) first->gotoAndStop(choice_.tappedFrame);
    if (auto p = piece(k)) p->gotoAndStop(choice_.chosenFrame);
  }
  // Also a first press, which moves nothing, may complete a board that was
  // already in order before the level let it open.
  check(arranged());
}

bool SwapBoard::arranged() const {
  for (int k = 1; k <= design_.pieces; ++k) {
    std::size_t i = static_cast<std::size_t>(k - 1);
    // With no target, piece 3 needs frame 3. A target shorter than the board gives 0 for the rest,
    // outside the frames 1..N.
    int want = design_.target.empty() ? k : (i < design_.target.size() ? design_.target[i] : 0);
    if (frameOf(piece(k)) != want) return false;
  }
  return true;
}

std::optional<std::string> SwapBoard::field(std::string_view name) const {
  if (name == "count") return choice_.waiting ? "true" : "false";
  if (name == "st") return std::to_string(choice_.chosen);
  if (name == "cf1") return std::to_string(choice_.chosenFrame);
  if (name == "cf") return std::to_string(choice_.tappedFrame);
  if (name == design_.startField) {
    std::string out;
    for (int v : dealt_) out += (out.empty() ? "" : " ") + std::to_string(v);
    return out;
  }
  return Puzzle::field(name);
}

}  // namespace puzzles
