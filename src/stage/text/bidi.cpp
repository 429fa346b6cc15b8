/*
 * Resolves the direction of text in two independent steps that share no state. One has FriBidi
 * compute a level for each character from its bidi and bracket types; the other orders a line's
 * runs for display by repeated reversals.
 */
#include "stage/text/bidi.hpp"

#include <fribidi.h>

#include <algorithm>

namespace stage::text {

BidiLevels bidiLevels(std::u32string_view paragraph) {
  BidiLevels out;
  const auto n = paragraph.size();
  // Zeros filled in here are the left-to-right answer that both early returns give, still one
  // level per character.
  out.levels.assign(n, 0);
  if (n == 0) return out;
  std::vector<FriBidiChar> chars(paragraph.begin(), paragraph.end());
  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiBracketType> brackets(n);
  std::vector<FriBidiLevel> levels(n);
  const auto len = static_cast<FriBidiStrIndex>(n);
  fribidi_get_bidi_types(chars.data(), len, types.data());
  fribidi_get_bracket_types(chars.data(), len, types.data(), brackets.data());
  // A neutral base lets FriBidi pick the direction; it writes the result back for the paragraph
  // level below.
  FriBidiParType base = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0)
    return out;  // out of memory inside FriBidi: show the text left to right
  std::copy(levels.begin(), levels.end(), out.levels.begin());
  out.paragraphLevel = FRIBIDI_IS_RTL(base) ? 1 : 0;
  return out;
}

std::vector<std::size_t> visualOrder(const std::vector<int>& runLevels) {
  std::vector<std::size_t> order(runLevels.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (runLevels.empty()) return order;
  const int highest = *std::max_element(runLevels.begin(), runLevels.end());
  // Stays above the highest level when no level is odd, so nothing is reversed.
  int lowestOdd = highest + 1;
  for (int l : runLevels)
    if (l % 2 == 1) lowestOdd = std::min(lowestOdd, l);
  // From the highest level down to the lowest odd one, reverse every maximal
  // sequence of runs at that level or above.
  for (int level = highest; level >= lowestOdd; --level) {
    std::size_t i = 0;
    while (i < order.size()) {
      // Levels are looked up through the order, since earlier passes moved runs: levels 1, 2, 2
      // give 0, 2, 1, then 1, 2, 0.
      if (runLevels[order[i]] < level) { ++i; continue; }
      std::size_t j = i;
      while (j < order.size() && runLevels[order[j]] >= level) ++j;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return order;
}

}  // namespace stage::text
