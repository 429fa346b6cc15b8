/*
 * Offers one addNeeds overload per puzzle design type, so that a caller passes the design it holds
 * and the compiler picks the matching walk. The entries go into the caller's collector under the
 * given symbol, and the design is only read.
 */
#pragma once
// What each puzzle kind addresses inside its symbol and in the level.
#include <string>

#include "engine/asset_needs.hpp"
#include "puzzles/button_sequence.hpp"
#include "puzzles/dial_row.hpp"
#include "puzzles/linked_dial_rows.hpp"
#include "puzzles/sliding_board.hpp"
#include "puzzles/swap_board.hpp"

namespace puzzles {

void addNeeds(engine::AssetNeeds& needs, const std::string& symbol, const SwapBoardDesign& design);
void addNeeds(engine::AssetNeeds& needs, const std::string& symbol, const DialRowsDesign& design);
void addNeeds(engine::AssetNeeds& needs, const std::string& symbol, const SlidingBoardDesign& design);
void addNeeds(engine::AssetNeeds& needs, const std::string& symbol, const DialRowDesign& design);
void addNeeds(engine::AssetNeeds& needs, const std::string& symbol, const ButtonSequenceDesign& design);

}  // namespace puzzles
