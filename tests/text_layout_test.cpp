// Script runs, bidi order and line breaks: the pieces of text layout that do
// not need a font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/text/bidi.hpp"
#include "stage/text/line_break.hpp"
#include "stage/text/unicode.hpp"

namespace {

using stage::text::Script;
namespace tx = stage::text;

TEST(Utf8, RoundTripsValidText) {
  for (const std::string s : {"", "Play", "Tiếng Việt", "日本語", "العربية", "עִברִית", "\xF0\x9F\x98\x80"}) {
    EXPECT_EQ(tx::encodeUtf8(tx::decodeUtf8(s)), s);
  }
  EXPECT_EQ(tx::decodeUtf8("a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"), (std::u32string{U'a', 0xE9, 0x65E5, 0x1F600}));
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u32string chars;
  };
  const std::vector<Case> cases{
      {"\xFF" "a", U"\uFFFDa"},          // never a lead byte
      {"\xC3", U"\uFFFD"},               // cut short at the end
      {"\xC3" "a", U"\uFFFDa"},          // cut short by an ASCII byte, which survives
      {"\xC0\xAF", U"\uFFFD\uFFFD"},     // overlong '/'
      {"\xE0\x80\xAF", U"\uFFFD"},       // overlong, three bytes
      {"\xED\xA0\x80", U"\uFFFD"},       // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD"},   // past U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(tx::decodeUtf8(c.bytes), c.chars) << testing::PrintToString(c.bytes);
}

TEST(Scripts, NeutralsAndMarksTakeTheScriptAroundThem) {
  struct Case {
    std::u32string text;
    std::vector<Script> scripts;
  };
  const auto L = Script::Latin, A = Script::Arabic, H = Script::Hebrew, K = Script::Kana, C = Script::Cyrillic,
             G = Script::Hangul, D = Script::Devanagari, N = Script::Han;
  const std::vector<Case> cases{
      {U"Hi 12", {L, L, L, L, L}},
      {U"12", {L, L}},  // nothing strong: Latin
      {U"العدد 12", {A, A, A, A, A, A, A, A}},
      {U"3 дня", {C, C, C, C, C}},  // leading neutrals look ahead
      {U"עִב", {H, H, H}},          // hiriq belongs to its letter
      {U"a\u0301b", {L, L, L}},
      {U"ドON!", {K, L, L, L}},
      {U"第3关", {N, N, N}},
      {U"다시?", {G, G, G}},
      {U"खेलें", {D, D, D, D, D}},
      {U"ok, שלום", {L, L, L, L, H, H, H, H}},
  };
  for (const auto& c : cases) EXPECT_EQ(tx::resolveScripts(c.text), c.scripts) << tx::encodeUtf8(c.text);
}

TEST(Scripts, ScriptClassesOfSingleCharacters) {
  struct Case {
    char32_t c;
    Script s;
  };
  const std::vector<Case> cases{
      {U'A', Script::Latin},      {0x1EC7, Script::Latin},   // ệ
      {0x0416, Script::Cyrillic}, {0x03A9, Script::Greek},
      {0x0644, Script::Arabic},   {0x064E, Script::Inherited},  // fatha
      {0x05D0, Script::Hebrew},   {0x05B4, Script::Hebrew},     // hiriq is in the Hebrew block
      {0x0915, Script::Devanagari}, {0x65E5, Script::Han},
      {0x3042, Script::Kana},     {0x30FC, Script::Kana},       // long vowel mark
      {0xD55C, Script::Hangul},   {U'7', Script::Common},
      {0x00A0, Script::Common},   {0x3002, Script::Common},     // 。
      {0xFEFF, Script::Inherited}, {0x10FFFF, Script::Common},
  };
  for (const auto& c : cases) EXPECT_EQ(tx::scriptOf(c.c), c.s) << std::hex << static_cast<unsigned>(c.c);
}

TEST(Bidi, LevelsFollowTheParagraphDirection) {
  struct Case {
    std::u32string text;
    std::vector<int> levels;
    int paragraph;
  };
  const std::vector<Case> cases{
      {U"abc", {0, 0, 0}, 0},
      {U"שלום", {1, 1, 1, 1}, 1},
      {U"عدد 12", {1, 1, 1, 1, 2, 2}, 1},  // numbers read left to right
      {U"ab אב", {0, 0, 0, 1, 1}, 0},
      {U"אב ab", {1, 1, 1, 2, 2}, 1},
      {U"12", {0, 0}, 0},
  };
  for (const auto& c : cases) {
    const auto b = tx::bidiLevels(c.text);
    EXPECT_EQ(b.levels, c.levels) << tx::encodeUtf8(c.text);
    EXPECT_EQ(b.paragraphLevel, c.paragraph) << tx::encodeUtf8(c.text);
  }
}

TEST(Bidi, RunsAreReorderedByRuleL2) {
  struct Case {
    std::vector<int> levels;
    std::vector<std::size_t> order;
  };
  const std::vector<Case> cases{
      {{}, {}},
      {{0, 0, 0}, {0, 1, 2}},
      {{1, 1, 1}, {2, 1, 0}},
      {{0, 1, 1, 0}, {0, 2, 1, 3}},
      {{1, 2, 1}, {2, 1, 0}},
      {{1, 2, 2, 1}, {3, 1, 2, 0}},  // a number of two runs keeps its order
      {{0, 1, 2, 1, 0}, {0, 3, 2, 1, 4}},
  };
  for (const auto& c : cases) EXPECT_EQ(tx::visualOrder(c.levels), c.order) << testing::PrintToString(c.levels);
}

TEST(LineBreak, OpportunitiesFollowTheWritingSystem) {
  struct Case {
    std::u32string text;
    std::vector<std::size_t> starts;
  };
  const std::vector<Case> cases{
      {U"one two  three", {4, 9}},
      {U"well-known", {5}},
      {U"-5 or 3-4", {3, 6}},  // a minus is not a hyphen between letters
      {U"a\u00A0b", {}},       // no-break space
      {U"다시 플레이", {3}},    // Korean breaks between words
      {U"日本語です。", {1, 2, 3, 4}},  // never before the full stop
      {U"「はい」と", {2, 4}},         // nor after an opening or before a closing bracket
      {U"サウンドON", {1, 2, 3, 4}},   // but a Latin word stays whole
      {U"ちょっと", {3}},             // small kana stay with the one before
      {U"e\u0301 x", {3}},
  };
  for (const auto& c : cases) {
    const auto starts = tx::lineStarts(c.text);
    std::vector<std::size_t> got;
    for (std::size_t i = 0; i < starts.size(); ++i)
      if (starts[i]) got.push_back(i);
    EXPECT_EQ(got, c.starts) << tx::encodeUtf8(c.text);
  }
}

}  // namespace
