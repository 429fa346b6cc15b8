#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace stage::text {

// Embedding levels of one paragraph (Unicode bidirectional algorithm, by
// FriBidi); odd levels run right to left. The base direction comes from the
// first strong character, left to right when there is none.
struct BidiLevels {
  std::vector<int> levels;  // one per character
  int paragraphLevel = 0;
};
BidiLevels bidiLevels(std::u32string_view paragraph);

// Rule L2 applied to whole runs of one line: given the levels of the line's
// runs in logical order, the indices of the runs from left to right. Each run
// is then shaped in its own direction, which keeps Arabic joining intact.
std::vector<std::size_t> visualOrder(const std::vector<int>& runLevels);

}  // namespace stage::text
