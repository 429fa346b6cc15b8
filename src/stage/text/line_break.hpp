#pragma once
#include <string_view>
#include <vector>

namespace stage::text {

// Where a wrapped line may begin: result[i] is true when a line may start at
// character i (never at 0). Lines break after spaces, after a hyphen between
// letters, and next to any ideograph or kana, except before closing
// punctuation, small kana and the long vowel mark or after opening
// punctuation (the usual kinsoku rules). Korean breaks at spaces, like Latin.
std::vector<bool> lineStarts(std::u32string_view text);

// Spaces a line break swallows.
bool isBreakSpace(char32_t c);

}  // namespace stage::text
