/*
 * Turns puzzle designs into entries of an engine::AssetNeeds collector: child paths under the
 * given symbol, with a frame where one matters. The paths have to stay in step with the names the
 * puzzles look up at run time, as SlidingBoard::place does with the board's s1, s2 and so on.
 */
#include "puzzles/puzzle_needs.hpp"

#include <algorithm>

namespace puzzles {

namespace {

// Built by appending: GCC 12 warns falsely about `"s" + std::to_string(k)`.
std::string numbered(std::string prefix, int k) {
  prefix += std::to_string(k);
  return prefix;
}

void addOutcome(engine::AssetNeeds& needs, const std::string& symbol, const PuzzleOutcome& outcome) {
  needs.addConditions(symbol, outcome.needs);
  needs.addActions(symbol, outcome.immediate);
  needs.addActions(symbol, outcome.effects);
}

}  // namespace

void addNeeds(engine::AssetNeeds& needs, const std::string& symbol, const SwapBoardDesign& design) {
  // Every tile can be dealt any of the picture's pieces.
  for (int k = 1; k <= design.pieces; ++k) needs.add(symbol, numbered("s", k), std::to_string(design.pieces));
  addOutcome(needs, symbol, design.outcome);
}

void addNeeds(engine::AssetNeeds& needs, const std::string& symbol, const DialRowsDesign& design) {
  // Child names count from 1 while the rows are stored from 0, hence the k - 1 below.
  for (std::size_t k = 1; k <= design.rows.size(); ++k) {
    needs.add(symbol, numbered("s", static_cast<int>(k)));
    for (const auto& dial : design.rows[k - 1]) needs.add(symbol, dial, std::to_string(design.lastFrame));
  }
  addOutcome(needs, symbol, design.outcome);
}

void addNeeds(engine::AssetNeeds& needs, const std::string& symbol, const SlidingBoardDesign& design) {
  // A place may receive a token it did not start with, so the highest start frame is asked of
  // every place: start {1: 2, 4: 5} asks for frame 5 throughout. With no start entries this stays
  // 1, the empty frame.
  int tokens = 1;
  for (const auto& [place, frame] : design.start) tokens = std::max(tokens, frame);
  for (int k = 1; k <= design.places; ++k)
    needs.add(symbol, numbered(design.board + "/s", k), std::to_string(tokens));
  addOutcome(needs, symbol, design.outcome);
}

void addNeeds(engine::AssetNeeds& needs, const std::string& symbol, const DialRowDesign& design) {
  for (int k = 1; k <= design.pieces; ++k) needs.add(symbol, numbered("s", k), std::to_string(design.lastFrame));
  addOutcome(needs, symbol, design.outcome);
}

void addNeeds(engine::AssetNeeds& needs, const std::string& symbol, const ButtonSequenceDesign& design) {
  for (int k = 1; k <= design.pieces; ++k) needs.add(symbol, numbered("s", k), "2");  // its press animation
  // The steps carry conditions of their own, which addOutcome does not see.
  for (const auto& step : design.steps) needs.addConditions(symbol, step.needs);
  addOutcome(needs, symbol, design.outcome);
}

}  // namespace puzzles
