/*
 * Follows a list of steps with one counter, which moves on at a right press and returns to 1 at a
 * wrong one. Only the last step reaches Puzzle::check().
 */
#include "puzzles/button_sequence.hpp"

#include "engine/level.hpp"

namespace puzzles {

// A count of zero or less gives no steps; presses(2, 3) gives three steps for piece 2.
std::vector<SequenceStep> presses(int piece, int times, const engine::Conditions& needs) {
  return std::vector<SequenceStep>(static_cast<std::size_t>(std::max(0, times)), SequenceStep{piece, needs});
}

void ButtonSequence::init() {
  wireAfter(design_.wireDelayMs, [this] {
    for (int k = 1; k <= design_.pieces; ++k) wirePiece(piece(k), [this](int n) { press(n); }, k);
  });
}

void ButtonSequence::press(int b) {
  if (!accepting()) return;
  auto pressed = piece(b);
  if (pressed) {
    pressed->gotoAndPlay(2);
    pressed->setGlow(engine::kIconGlow);
    pieceSound("press");
  }
  std::size_t at = static_cast<std::size_t>(kk_ - 1);
  engine::Level* level = engine::levelOf(*this);
  // Unmet needs make even the right button a wrong press.
  bool expected = at < design_.steps.size() && design_.steps[at].piece == b && level &&
                  level->holds(design_.steps[at].needs, this);
  if (!expected) {
    // A wrong press does not count as the first press of a new try.
    kk_ = 1;
    pieceSound("reset");
    for (int k = 1; k <= design_.pieces; ++k)
      if (auto p = piece(k)) p->setGlow(std::nullopt);
    return;
  }
  if (at + 1 < design_.steps.size()) {
    ++kk_;
    return;
  }
  // kk_ stays on the last step, so if the outcome's needs fail here, pressing the same button
  // again retries.
  check(true);
}

std::optional<std::string> ButtonSequence::field(std::string_view name) const {
  if (name == "kk") return std::to_string(kk_);
  return Puzzle::field(name);
}

}  // namespace puzzles
