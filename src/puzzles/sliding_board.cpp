/*
 * Moves tokens between places, where a token is simply the frame a place shows and frame 1 means
 * empty. init sets the starting frames and wires the places to press. Presses work in pairs: the
 * first is stored in count_, st_ and cf1_, the second is judged by adjacent and then tested
 * against the target.
 */
#include "puzzles/sliding_board.hpp"

#include <algorithm>

#include "engine/level.hpp"

namespace puzzles {

std::shared_ptr<stage::Clip> SlidingBoard::place(int k) const {
  auto board = child(design_.board);
  return board ? board->child("s" + std::to_string(k)) : nullptr;
}

void SlidingBoard::init() {
  for (int k = 1; k <= design_.places; ++k) {
    auto p = place(k);
    if (!p) continue;
    auto s = design_.start.find(k);
    p->gotoAndStop(s == design_.start.end() ? 1 : s->second);
    wirePiece(p, [this](int n) { press(n); }, k);
  }
}

bool SlidingBoard::adjacent(int from, int to) const {
  // Places count from 1 and the lists from 0; a place without a list has no neighbours.
  if (from < 1 || from > static_cast<int>(design_.neighbours.size())) return false;
  const auto& list = design_.neighbours[static_cast<std::size_t>(from - 1)];
  return std::find(list.begin(), list.end(), to) != list.end();
}

void SlidingBoard::press(int k) {
  if (!accepting()) return;
  auto tapped = place(k);
  if (!count_) {
    st_ = k;
    cf1_ = frameOf(tapped);
    count_ = true;
    if (tapped) tapped->setGlow(engine::kIconGlow);
    pieceSound("select");
    return;
  }
  count_ = false;
  for (int i = 1; i <= design_.places; ++i)
    if (auto p = place(i)) p->setGlow(std::nullopt);
  // With place 4 on frame 3 and its neighbour 5 empty, place 4 goes to 1 and place 5 to 3.
  if (adjacent(st_, k) && frameOf(tapped) == 1) {
    if (auto from = place(st_)) from->gotoAndStop(1);
    if (tapped) tapped->gotoAndStop(cf1_);
    pieceSound("tile");
  } else {
    pieceSound("refuse");  // not a free neighbour: nothing moves
  }
  check(arranged());
}

bool SlidingBoard::arranged() const {
  // Places the target doesn't name may show anything.
  for (const auto& [k, frame] : design_.target)
    if (frameOf(place(k)) != frame) return false;
  return true;
}

std::optional<std::string> SlidingBoard::field(std::string_view name) const {
  if (name == "count") return count_ ? "true" : "false";
  if (name == "st") return std::to_string(st_);
  if (name == "cf1") return std::to_string(cf1_);
  return Puzzle::field(name);
}

}  // namespace puzzles
