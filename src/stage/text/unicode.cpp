/*
 * Converts text between UTF-8 and code points and gives each code point a script. Both conversions
 * put U+FFFD in place of what cannot be a character, so neither reports an error. The script
 * lookup is a binary search in one sorted table, and resolveScripts builds on it, replacing the
 * neutral values Common and Inherited with the script of a nearby letter.
 */
#include "stage/text/unicode.hpp"

#include <algorithm>
#include <array>

namespace stage::text {

std::u32string decodeUtf8(std::string_view s) {
  constexpr char32_t kBad = 0xFFFD;
  std::u32string out;
  // Each code point uses up at least one byte, so the byte count is an upper bound and the string
  // never has to grow.
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    char32_t c = 0;
    if (b0 < 0x80) { out.push_back(b0); ++i; continue; }
    // C0 and C1 could only begin overlong forms, and F5 upwards only values past U+10FFFF. Those
    // lead bytes, like a stray continuation byte, become one U+FFFD each.
    if (b0 >= 0xC2 && b0 <= 0xDF) { len = 2; c = b0 & 0x1F; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { len = 3; c = b0 & 0x0F; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { len = 4; c = b0 & 0x07; }
    else { out.push_back(kBad); ++i; continue; }
    int got = 1;
    // Stops at the first byte that is not a continuation and leaves it to be decoded on its own:
    // E2 82 41 gives one U+FFFD for the first two bytes and then the letter A.
    while (got < len && i + got < s.size() && (static_cast<unsigned char>(s[i + got]) & 0xC0) == 0x80) {
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
      // sign.
      c = (c << 6) | (static_cast<unsigned char>(s[i + got]) & 0x3F);
      ++got;
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    const bool complete = got == len;
    // Two-byte forms need no test, as the lowest lead byte accepted, C2, already yields at least
    // 0x80.
    const bool overlong = (len == 3 && c < 0x800) || (len == 4 && c < 0x10000);
    const bool invalid = (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
    out.push_back(complete && !overlong && !invalid ? c : kBad);
    // The count includes the lead byte, so the loop moves on even when a sequence is cut short by
    // the end of the string.
    i += static_cast<std::size_t>(got);
  }
  return out;
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    // Replaced before the length is chosen, so the last branch never gets a value that four bytes
    // cannot hold. U+FFFD itself is written as EF BF BD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

namespace {

// Both ends are included; a single code point has first equal to last.
struct Range {
  char32_t first, last;
  Script script;
};

// Sorted, non-overlapping. Code points outside every range are Common.
constexpr std::array kRanges{
    Range{0x0041, 0x005A, Script::Latin},
    Range{0x0061, 0x007A, Script::Latin},
    Range{0x00AA, 0x00AA, Script::Latin},
    Range{0x00BA, 0x00BA, Script::Latin},
    Range{0x00C0, 0x00D6, Script::Latin},
    Range{0x00D8, 0x00F6, Script::Latin},
    Range{0x00F8, 0x02AF, Script::Latin},
    Range{0x0300, 0x036F, Script::Inherited},
    Range{0x0370, 0x03FF, Script::Greek},
    Range{0x0400, 0x052F, Script::Cyrillic},
    Range{0x0590, 0x05FF, Script::Hebrew},
    // Arabic comma, semicolon and question mark are Common in Unicode, but
    // only the Arabic face draws them the right way round.
    Range{0x0600, 0x064A, Script::Arabic},
    Range{0x064B, 0x065F, Script::Inherited},  // harakat
    Range{0x0660, 0x06FF, Script::Arabic},
    Range{0x0750, 0x077F, Script::Arabic},
    Range{0x08A0, 0x08FF, Script::Arabic},
    Range{0x0900, 0x097F, Script::Devanagari},
    Range{0x1100, 0x11FF, Script::Hangul},
    Range{0x1AB0, 0x1AFF, Script::Inherited},
    Range{0x1C80, 0x1C8F, Script::Cyrillic},
    Range{0x1CD0, 0x1CFF, Script::Devanagari},
    Range{0x1DC0, 0x1DFF, Script::Inherited},
    Range{0x1E00, 0x1EFF, Script::Latin},  // Vietnamese lives here
    Range{0x1F00, 0x1FFF, Script::Greek},
    Range{0x200C, 0x200D, Script::Inherited},  // ZWNJ, ZWJ steer the shaping of their base
    Range{0x20D0, 0x20FF, Script::Inherited},
    Range{0x2C60, 0x2C7F, Script::Latin},
    Range{0x2DE0, 0x2DFF, Script::Cyrillic},
    Range{0x2E80, 0x2FDF, Script::Han},
    Range{0x3005, 0x3005, Script::Han},
    Range{0x3007, 0x3007, Script::Han},
    Range{0x3021, 0x3029, Script::Han},
    Range{0x302A, 0x302D, Script::Inherited},
    Range{0x3038, 0x303B, Script::Han},
    Range{0x3041, 0x3096, Script::Kana},
    Range{0x3099, 0x309A, Script::Inherited},
    Range{0x309B, 0x30FF, Script::Kana},  // includes the long vowel mark
    Range{0x3131, 0x318E, Script::Hangul},
    Range{0x31F0, 0x31FF, Script::Kana},
    Range{0x3400, 0x4DBF, Script::Han},
    Range{0x4E00, 0x9FFF, Script::Han},
    Range{0xA640, 0xA69F, Script::Cyrillic},
    Range{0xA720, 0xA7FF, Script::Latin},
    Range{0xA8E0, 0xA8FF, Script::Devanagari},
    Range{0xA960, 0xA97F, Script::Hangul},
    Range{0xAC00, 0xD7AF, Script::Hangul},
    Range{0xD7B0, 0xD7FF, Script::Hangul},
    Range{0xF900, 0xFAFF, Script::Han},
    Range{0xFB00, 0xFB06, Script::Latin},
    Range{0xFB1D, 0xFB4F, Script::Hebrew},
    Range{0xFB50, 0xFDFF, Script::Arabic},
    Range{0xFE00, 0xFE0F, Script::Inherited},  // variation selectors
    Range{0xFE20, 0xFE2F, Script::Inherited},
    Range{0xFE70, 0xFEFC, Script::Arabic},
    Range{0xFEFF, 0xFEFF, Script::Inherited},  // a stray byte order mark must not split a run
    Range{0xFF21, 0xFF3A, Script::Latin},
    Range{0xFF41, 0xFF5A, Script::Latin},
    Range{0xFF66, 0xFF9F, Script::Kana},
    Range{0xFFA0, 0xFFDC, Script::Hangul},
    Range{0x20000, 0x3FFFF, Script::Han},
};

constexpr bool sortedAndDisjoint() {
  for (std::size_t i = 0; i + 1 < kRanges.size(); ++i)
    if (kRanges[i].last >= kRanges[i + 1].first || kRanges[i].first > kRanges[i].last) return false;
  return true;
}
// The lookup examines just one range, so an entry added out of order or overlapping its neighbour
// would give wrong scripts without any error. This stops the build instead.
static_assert(sortedAndDisjoint());

bool isStrong(Script s) { return s != Script::Common && s != Script::Inherited; }

}  // namespace

Script scriptOf(char32_t c) {
  // Finds the first range that starts after the character; only the range before that one can
  // contain it. For U+005B, the opening bracket, that is A to Z, which ends at U+005A, so the
  // result is Common.
  const auto it = std::upper_bound(kRanges.begin(), kRanges.end(), c,
                                   [](char32_t v, const Range& r) { return v < r.first; });
  // Characters below U+0041, digits and spaces among them, have no range before them to step back
  // to.
  if (it == kRanges.begin()) return Script::Common;
  const Range& r = *std::prev(it);
  return c <= r.last ? r.script : Script::Common;
}

// Common and Inherited share the Latin tag, so a caller gets a usable tag even for a script that
// was not resolved first.
const char* scriptTag(Script s) {
  switch (s) {
    case Script::Greek: return "Grek";
    case Script::Cyrillic: return "Cyrl";
    case Script::Arabic: return "Arab";
    case Script::Hebrew: return "Hebr";
    case Script::Devanagari: return "Deva";
    case Script::Han: return "Hani";
    case Script::Kana: return "Kana";
    case Script::Hangul: return "Hang";
    case Script::Latin:
    case Script::Common:
    case Script::Inherited: break;
  }
  return "Latn";
}

// Hangul does not count, which keeps lineStarts from allowing a break between two Korean
// syllables.
bool isIdeographic(Script s) { return s == Script::Han || s == Script::Kana; }

std::vector<Script> resolveScripts(std::u32string_view text) {
  std::vector<Script> out(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = scriptOf(text[i]);
  // Leading neutral characters have no letter before them and take the first strong script that
  // follows: in "1. Привет" the digit, dot and space become Cyrillic.
  const auto firstStrong = std::find_if(out.begin(), out.end(), isStrong);
  Script current = firstStrong == out.end() ? Script::Latin : *firstStrong;
  // Carries the last strong script forward, so a space between a Latin and a Greek word counts as
  // Latin. Marks need no case of their own, since their base has just set or received the current
  // script.
  for (Script& s : out) {
    if (isStrong(s)) current = s;
    else s = current;
  }
  return out;
}

}  // namespace stage::text
