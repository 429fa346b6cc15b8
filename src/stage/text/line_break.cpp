/*
 * Decides where wrapped lines may begin by comparing neighbouring characters in one pass, with the
 * first rule that applies settling each position.
 */
#include "stage/text/line_break.hpp"

#include "stage/text/unicode.hpp"

namespace stage::text {
namespace {

constexpr std::u32string_view kNoLineStart =
    U")]}»›’”、。，．：；？！）」』】〉》〕｝〙〗｠｣ゝゞーァィゥェォッャュョヮヵヶぁぃぅぇぉっゃゅょゎゕゖ"
    U"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ々〻・…‥%‰℃°";
constexpr std::u32string_view kNoLineEnd = U"([{«‹‘“（「『【〈《〔｛〘〖｟｢$¥£€＄￥";

bool in(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

bool isLetter(char32_t c) {
  const Script s = scriptOf(c);
  return s != Script::Common && s != Script::Inherited;
}

}  // namespace

bool isBreakSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x200B; }

std::vector<bool> lineStarts(std::u32string_view text) {
  std::vector<bool> out(text.size(), false);
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char32_t prev = text[i - 1], cur = text[i];
    // A mark belongs to its base, and spaces stay at the end of the line.
    if (isBreakSpace(cur) || scriptOf(cur) == Script::Inherited) continue;
    // Tested before the punctuation tables, so even a closing bracket may start a line when a
    // space stands before it.
    if (isBreakSpace(prev)) { out[i] = true; continue; }
    if (in(kNoLineStart, cur) || in(kNoLineEnd, prev)) continue;
    // In "well-known" a line may start at k, but not at 4 in "3-4", because digits are Common and
    // not letters here.
    if ((prev == U'-' || prev == 0x2010) && i >= 2 && isLetter(text[i - 2]) && isLetter(cur)) {
      out[i] = true;
      continue;
    }
    if (isIdeographic(scriptOf(prev)) || isIdeographic(scriptOf(cur))) out[i] = true;
  }
  return out;
}

}  // namespace stage::text
