// Captions rendered with the bundled fonts, judged by their ink.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "stage/asset_error.hpp"
#include "stage/text/fonts.hpp"
#include "stage/text/unicode.hpp"
#include "stage/text_engine.hpp"

namespace {

using stage::Align;
using stage::TextContent;
using stage::TextStyle;

// The fixture, the missing-folder test and the glyph coverage test all build on this path;
// AFTERHOURS_TEST_ASSETS must be defined by the build.
const std::filesystem::path kFonts = std::filesystem::path(AFTERHOURS_TEST_ASSETS) / "fonts";

// The alpha channel of a rendered caption.
struct Ink {
  int w = 0, h = 0;
  std::vector<std::uint8_t> a;

  // Expects four bytes per pixel with alpha in the top byte, which TextRender::ink checks before
  // it builds an Ink. The width is widened to size_t before the multiplication so the product is
  // not computed in int.
  explicit Ink(const SDL_Surface& s) : w(s.w), h(s.h), a(static_cast<std::size_t>(s.w) * s.h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint32_t p = 0;
        // Rows are stepped by pitch, not by w * 4, since SDL may pad them. memcpy reads the pixel
        // without alignment or aliasing trouble.
        std::memcpy(&p, static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch + x * 4, 4);
        a[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(p >> 24);
      }
  }
  // No bounds check: x must lie in [0, w) and y in [0, h).
  std::uint8_t at(int x, int y) const { return a[static_cast<std::size_t>(y) * w + x]; }
  // The sum ignores where the ink lies, so captions drawn in boxes of different sizes can be
  // compared by it; a glyph cut at an edge lowers it.
  std::uint64_t total() const {
    std::uint64_t t = 0;
    for (auto v : a) t += v;
    return t;
  }
  // Any alpha above zero counts as ink, so even a faint antialiased edge makes a column non-empty.
  bool columnEmpty(int x) const {
    for (int y = 0; y < h; ++y)
      if (at(x, y)) return false;
    return true;
  }
  bool rowEmpty(int y) const {
    for (int x = 0; x < w; ++x)
      if (at(x, y)) return false;
    return true;
  }
  // Bounding box of the ink, right and bottom exclusive; empty if none.
  int left() const { int x = 0; while (x < w && columnEmpty(x)) ++x; return x; }
  // With the last ink in column 289 this gives 290. On a blank surface it gives 0 while left()
  // gives w.
  int right() const { int x = w; while (x > 0 && columnEmpty(x - 1)) --x; return x; }
  int top() const { int y = 0; while (y < h && rowEmpty(y)) ++y; return y; }
  int bottom() const { int y = h; while (y > 0 && rowEmpty(y - 1)) --y; return y; }
  // The clamp turns the blank case, 0 - w, into a width of 0.
  int inkWidth() const { return std::max(0, right() - left()); }
  // Horizontal bands of ink separated by blank rows: the lines of a caption.
  int bands() const {
    // Counts the steps from blank to inked rows: blank, ink, ink, blank, ink gives 2. A mark
    // parted from its letters by a blank row adds a band, so the result can exceed the number of
    // text lines.
    int n = 0;
    bool in = false;
    for (int y = 0; y < h; ++y) {
      const bool ink = !rowEmpty(y);
      if (ink && !in) ++n;
      in = ink;
    }
    return n;
  }
  // End of the cluster of ink that starts at the left edge of the ink.
  int firstClusterEnd() const {
    // Stops at the first blank column, so letters that touch or overlap count as one cluster.
    // Without ink the result is w.
    int x = left();
    while (x < w && !columnEmpty(x)) ++x;
    return x;
  }
  // Compares columns x0 up to but not including x1 at the same x in both images, so both captions
  // must be aligned to the same edge. Widths are not compared: x1 must not exceed either one. An
  // empty range is equal.
  bool sameColumns(const Ink& o, int x0, int x1) const {
    if (h != o.h) return false;
    for (int x = x0; x < x1; ++x)
      for (int y = 0; y < h; ++y)
        if (at(x, y) != o.at(x, y)) return false;
    return true;
  }
};

// Alignment, wrapping, font and weight stay at the TextStyle defaults unless a test sets them
// afterwards.
TextContent caption(std::string text, double size = 24, double boxW = 300, double boxH = 60) {
  TextContent t;
  t.text = std::move(text);
  t.style.size = size;
  t.style.boxW = boxW;
  t.style.boxH = boxH;
  t.style.color = {250, 200, 40, 255};
  return t;
}

// GoogleTest constructs a new fixture object for each test, so no engine state carries over from
// one test to the next.
class TextRender : public testing::Test {
 protected:
  // Uses EXPECT because the ASSERT macros only work in functions returning void. The pixel format
  // matters because Ink takes alpha from the top byte.
  Ink ink(const TextContent& t, double scale = 1) {
    auto s = engine.render(t, scale);
    EXPECT_TRUE(s);
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
    return Ink(*s);
  }
  stage::TextEngine engine{kFonts};
};

// The name becomes part of the test's name, so it must be unique and made of ASCII letters, digits
// or underscores.
struct Sample {
  const char* name;
  const char* text;
};

const Sample kSamples[] = {
    {"Latin", "Play Again"},
    {"Cyrillic", "Играть снова"},
    {"ArabicWithDigits", "المستوى 12"},
    {"Hebrew", "עִברִית"},
    {"Devanagari", "फिर से खेलें"},
    {"Japanese", "もう一度プレイ"},
    {"Chinese", "再玩一次"},
    {"Korean", "다시 플레이"},
    {"Vietnamese", "Tiếng Việt"},
    {"Mixed", "Level 3: שלב"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Sample. It makes failures show the name instead of the raw struct.
void PrintTo(const Sample& s, std::ostream* os) { *os << s.name; }

class EveryScript : public TextRender, public testing::WithParamInterface<Sample> {};

TEST_P(EveryScript, DrawsWholeInkInTheBoxInTheStyleColour) {
  const TextContent t = caption(GetParam().text);
  // If the caption shrank to fit here, the roomier box below would draw it larger and the ink
  // totals would differ without anything being cut.
  ASSERT_EQ(engine.fittedSize(t), t.style.size);
  const Ink in = ink(t);
  ASSERT_EQ(in.w, 300);
  ASSERT_EQ(in.h, 60);
  ASSERT_GT(in.total(), 0u);
  // Nothing cut at the box's edges: the same caption in a far larger box
  // carries exactly the same ink.
  TextContent roomy = t;
  roomy.style.boxW = 900;
  roomy.style.boxH = 300;
  EXPECT_EQ(in.total(), ink(roomy).total());
  // Centred both ways, give or take side bearings.
  EXPECT_NEAR(in.left(), in.w - in.right(), 3);
  // A difference of 12 between the gaps means the ink sits at most 6 pixels off the middle;
  // ascenders and descenders make it uneven vertically.
  EXPECT_NEAR(in.top(), in.h - in.bottom(), 12);

  auto s = engine.render(t, 1);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      std::uint32_t p = 0;
      std::memcpy(&p, static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
      if (p >> 24) {
        // 250, 200, 40 is FA, C8, 28 in hex. Partly covered edge pixels must carry the full colour
        // too, with coverage held only in alpha, so premultiplied output would fail.
        ASSERT_EQ(p & 0xFFFFFF, 0xFAC828u) << x << "," << y;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Text, EveryScript, testing::ValuesIn(kSamples),
                         [](const testing::TestParamInfo<Sample>& i) { return std::string(i.param.name); });

// Shaping: joined Arabic letters and Devanagari conjuncts take less room than
// the same letters drawn one by one; Hebrew points sit under their letters
// instead of beside them.
TEST_F(TextRender, ShapesArabicAndDevanagari) {
  struct Case {
    const char* word;
    std::vector<const char*> pieces;
  };
  // The Devanagari pieces are clusters, not single code points: a vowel sign or virama stays with
  // its consonant.
  const std::vector<Case> cases{
      {"العربية", {"ا", "ل", "ع", "ر", "ب", "ي", "ة"}},
      {"مستوى", {"م", "س", "ت", "و", "ى"}},
      {"स्तर", {"स्", "त", "र"}},
      {"गेम्स", {"गे", "म्", "स"}},
  };
  for (const auto& c : cases) {
    const int whole = ink(caption(c.word, 40, 600, 120)).inkWidth();
    int sum = 0;
    for (const char* p : c.pieces) sum += ink(caption(p, 40, 600, 120)).inkWidth();
    EXPECT_GT(whole, 0) << c.word;
    // The word must be clearly narrower, not just by rounding: pieces adding up to 200 pixels
    // allow at most 169.
    EXPECT_LT(whole, sum * 85 / 100) << c.word;
  }
}

TEST_F(TextRender, HebrewPointsAreMarksOfTheirLetters) {
  const Ink pointed = ink(caption("עִברִית", 40, 600, 120));
  const Ink plain = ink(caption("עברית", 40, 600, 120));
  EXPECT_GT(pointed.total(), plain.total());
  EXPECT_GT(pointed.bottom(), plain.bottom());           // the hiriq hangs below
  EXPECT_NEAR(pointed.inkWidth(), plain.inkWidth(), 2);  // and takes no room
}

// A Hebrew word starts at the right: its first letter is its rightmost one,
// and a Latin word after it in a left-to-right sentence goes to its right.
TEST_F(TextRender, RightToLeftLettersRunFromTheRight) {
  auto drawn = [&](const char* s, Align a) {
    TextContent t = caption(s, 40, 600, 120);
    t.style.align = a;
    return ink(t);
  };
  const Ink word = drawn("לב", Align::Right), first = drawn("ל", Align::Right);
  // Runs from the first letter's left edge to the box edge, so the margin on the right has to
  // match as well.
  EXPECT_TRUE(word.sameColumns(first, first.left(), first.w));
  const Ink wordLeft = drawn("לב", Align::Left), last = drawn("ב", Align::Left);
  // The same check from the other end: the last letter is the leftmost.
  EXPECT_TRUE(wordLeft.sameColumns(last, 0, last.right()));
  // If both letters were drawn alike, say as the same missing-glyph box, the comparisons above
  // would pass in either order.
  ASSERT_FALSE(first.sameColumns(drawn("ב", Align::Right), first.left(), first.w)) << "the letters must differ";

  // Left alignment puts the start of the line at a fixed place, so the Latin word must match its
  // solo drawing column for column.
  const Ink mixed = drawn("Go לב", Align::Left), go = drawn("Go", Align::Left);
  EXPECT_TRUE(mixed.sameColumns(go, 0, go.right()));
}

// In a right-to-left sentence a number keeps its digits left to right and
// stands to the left of the word before it.
TEST_F(TextRender, NumbersInRightToLeftTextReadLeftToRight) {
  struct Case {
    const char* word;
    const char* one;
    const char* four;
    const char* fourteen;
  };
  const std::vector<Case> cases{
      {"المستوى", "المستوى 1", "المستوى 4", "المستوى 14"},
      {"שלב", "שלב 1", "שלב 4", "שלב 14"},
  };
  for (const auto& c : cases) {
    auto drawn = [&](const char* s, Align a) {
      TextContent t = caption(s, 40, 600, 120);
      t.style.align = a;
      return ink(t);
    };
    // The word is at the right end, as if drawn alone.
    const Ink word = drawn(c.word, Align::Right);
    const Ink sentence = drawn(c.one, Align::Right);
    EXPECT_TRUE(sentence.sameColumns(word, word.left(), word.w)) << c.one;
    // The number adds ink beyond the word's left edge; without this, a dropped number would go
    // unnoticed.
    EXPECT_LT(sentence.left(), word.left()) << c.one;
    // The number comes first from the left, its first digit leftmost.
    const Ink one = drawn(c.one, Align::Left), four = drawn(c.four, Align::Left);
    const Ink fourteen = drawn(c.fourteen, Align::Left);
    // The blank columns of the space end the cluster, so this range holds the digit and not the
    // word.
    const int digitEnd = one.firstClusterEnd();
    // Proves that the next comparison can tell the digits apart. If 14 were drawn as 41, its
    // leftmost cluster would be the 4 and would not match.
    ASSERT_FALSE(one.sameColumns(four, 0, digitEnd)) << "1 and 4 must look different";
    EXPECT_TRUE(fourteen.sameColumns(one, 0, digitEnd)) << c.fourteen;
    EXPECT_GT(fourteen.inkWidth(), one.inkWidth()) << c.fourteen;
  }
}

TEST_F(TextRender, AlignsInTheBox) {
  struct Case {
    const char* text;
    Align align;
  };
  const std::vector<Case> cases{
      {"Menu", Align::Left},  {"Menu", Align::Center},  {"Menu", Align::Right},
      {"תפריט", Align::Left}, {"תפריט", Align::Center}, {"תפריט", Align::Right},
  };
  for (const auto& c : cases) {
    TextContent t = caption(c.text);
    t.style.align = c.align;
    const Ink in = ink(t);
    const int gapLeft = in.left(), gapRight = in.w - in.right();
    // Rules out a blank or nearly blank caption before the gaps are judged.
    ASSERT_GT(in.inkWidth(), 20) << c.text;
    switch (c.align) {
      case Align::Left: EXPECT_LE(gapLeft, 3) << c.text; break;
      case Align::Right: EXPECT_LE(gapRight, 3) << c.text; break;
      case Align::Center: EXPECT_NEAR(gapLeft, gapRight, 3) << c.text; break;
    }
  }
}

// A caption too wide for one line is shrunk just enough, never cut.
TEST_F(TextRender, ShrinksAnOverlongLineToTheLargestSizeThatFits) {
  for (const char* text : {"A new level is coming very soon to the museum", "المزيد من الألعاب قادمة قريبًا جدًا",
                           "新ステージ近日公開このゲームを評価"}) {
    const TextContent t = caption(text, 24, 200, 40);
    const double fitted = engine.fittedSize(t);
    ASSERT_LT(fitted, t.style.size) << text;
    ASSERT_GE(fitted, 1) << text;
    const Ink in = ink(t);
    EXPECT_EQ(in.w, 200);
    EXPECT_EQ(in.h, 40);
    // The same ink as at that size with all the room in the world.
    TextContent free = caption(text, fitted, 2000, 200);
    // Confirms that the larger box does not change the size, so the ink totals are compared at
    // equal sizes.
    EXPECT_EQ(engine.fittedSize(free), fitted);
    EXPECT_EQ(in.total(), ink(free).total()) << text;
    // One size up would not have fitted.
    TextContent bigger = t;
    // Asking for one more than the result must shrink again: if 11 was fitted, a request for 12
    // has to come back below 12.
    bigger.style.size = fitted + 1;
    EXPECT_LT(engine.fittedSize(bigger), fitted + 1) << text;
  }
}

TEST_F(TextRender, ShrinksACaptionTallerThanItsBox) {
  // Here the height of 20 is the limit, not the width.
  const TextContent t = caption("Play", 40, 300, 20);
  const double fitted = engine.fittedSize(t);
  EXPECT_LT(fitted, 40);
  EXPECT_EQ(ink(t).total(), ink(caption("Play", fitted, 300, 200)).total());
}

TEST_F(TextRender, WrapsLongTextIntoLinesInsideTheBox) {
  // The Japanese text has no spaces, so it can only wrap between characters.
  const char* texts[] = {
      "Find the golden key before the guard comes back to the hall",
      "本当に終了しますか？新ステージ近日公開このゲームを評価もう一度プレイよくできました！",
      "مستوى جديد قريبًا هل أنت متأكد؟ اختر المستوى وتشغيل الصوت أو إيقاف الصوت",
      "फिर से खेलें नया स्तर जल्द आ रहा है क्या आप निश्चित हैं? इस गेम को रेट करें",
  };
  for (const char* text : texts) {
    TextContent t = caption(text, 20, 240, 200);
    t.style.wrap = true;
    EXPECT_EQ(engine.fittedSize(t), t.style.size) << text;
    const Ink in = ink(t);
    // A lower bound, since marks set apart from their letters may form bands of their own.
    EXPECT_GE(in.bands(), 3) << text;
    TextContent taller = t;
    taller.style.boxH = 600;
    EXPECT_EQ(in.total(), ink(taller).total()) << text;
    // Unwrapped, the same text would have had to shrink.
    TextContent single = t;
    single.style.wrap = false;
    EXPECT_LT(engine.fittedSize(single), t.style.size) << text;
  }
}

TEST_F(TextRender, WrappedTextThatOverflowsTheBoxShrinks) {
  TextContent t = caption("Find the golden key before the guard comes back to the hall", 20, 240, 50);
  t.style.wrap = true;
  const double fitted = engine.fittedSize(t);
  EXPECT_LT(fitted, 20);
  TextContent taller = t;
  taller.style.boxH = 600;
  // The width stays at 240 so that lines break at the same places; only the height limit is
  // lifted.
  taller.style.size = fitted;
  EXPECT_EQ(ink(t).total(), ink(taller).total());
}

TEST_F(TextRender, HardLineBreaksMakeLines) {
  // Wrapping is not switched on here, so the newline alone must make the second line.
  EXPECT_EQ(ink(caption("Sound\nOn", 20, 300, 100)).bands(), 2);
  EXPECT_EQ(ink(caption("Sound On", 20, 300, 100)).bands(), 1);
}

TEST_F(TextRender, SurfaceFollowsTheScale) {
  for (double scale : {0.5, 1.0, 1.5, 2.0, 3.0}) {
    // Odd sizes expose the rounding: at 0.5 the box is 100.5 by 20.5, which lround makes 101 by
    // 21, where truncation would give 100 by 20.
    const TextContent t = caption("Options", 20, 201, 41);
    const Ink in = ink(t, scale);
    EXPECT_EQ(in.w, std::lround(201 * scale));
    EXPECT_EQ(in.h, std::lround(41 * scale));
    const Ink base = ink(t, 1);
    // The tolerance grows with the scale, from 3.5 pixels at 0.5 to 11 at 3.0, as rounding of
    // glyph edges and advances is scaled too.
    EXPECT_NEAR(in.inkWidth(), base.inkWidth() * scale, 3 * scale + 2) << scale;
  }
}

TEST_F(TextRender, FamiliesAndBold) {
  auto styled = [&](const char* text, const char* family, bool bold) {
    TextContent t = caption(text);
    t.style.font = family;
    t.style.bold = bold;
    return ink(t);
  };
  for (const char* text : {"Walkthrough", "الخيارات", "合計スコア"}) {
    const Ink regular = styled(text, "sans", false);
    // Comparing the alpha arrays demands the same pixels, not just the same amount of ink: an
    // unknown family falls back to sans.
    EXPECT_EQ(styled(text, "no-such-family", false).a, regular.a) << text;
    const Ink bold = styled(text, "sans", true);
    EXPECT_EQ(styled(text, "sans-bold", false).a, bold.a) << text;
    // Bold must add over a tenth more ink, so a bold request that draws the regular face fails.
    EXPECT_GT(bold.total(), regular.total() * 11 / 10) << text;
  }
}

TEST_F(TextRender, OpacityComesFromTheStyleColour) {
  TextContent t = caption("Yes");
  const Ink solid = ink(t);
  t.style.color.a = 128;
  const Ink faint = ink(t);
  // Some pixel must be fully covered; there the alpha equals that of the style, 255 or 128.
  EXPECT_EQ(*std::max_element(solid.a.begin(), solid.a.end()), 255);
  EXPECT_EQ(*std::max_element(faint.a.begin(), faint.a.end()), 128);
  EXPECT_EQ(faint.left(), solid.left());
}

TEST_F(TextRender, EmptyCaptionIsTransparent) {
  // Nothing to draw must neither fail nor shrink: the requested size comes back unchanged.
  for (const char* text : {"", " ", "\n"}) {
    const TextContent t = caption(text);
    EXPECT_EQ(ink(t).total(), 0u);
    EXPECT_EQ(engine.fittedSize(t), t.style.size);
  }
}

TEST(TextEngine, MissingFontFolderIsAnAssetError) {
  EXPECT_THROW(stage::TextEngine(kFonts / "no-such-folder"), stage::AssetError);
}

// Every character the game can show has a glyph in the face its script asks
// for, so the subsetting kept what the language files and menus need.
TEST(BundledFonts, CoverEveryCharacterOfTheLanguageFiles) {
  namespace tx = stage::text;
  // Goes two levels up from the data folder, so /x/a/b leads to /x/loc. A trailing slash in the
  // macro would use up one of those steps.
  const auto locDir = std::filesystem::path(AFTERHOURS_TEST_DATA).parent_path().parent_path() / "loc";
  ASSERT_TRUE(std::filesystem::is_directory(locDir)) << locDir;
  std::set<char32_t> used;
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(locDir)) {
    if (e.path().extension() != ".txt") continue;
    ++files;
    std::ifstream in(e.path(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      // Only the first '=' separates key from text: "a=b=c" contributes "b=c". Lines without one
      // are skipped.
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      for (char32_t c : tx::decodeUtf8(line.substr(eq + 1))) used.insert(c);
    }
  }
  // Without a language file the test would pass on the fixed characters below alone.
  ASSERT_GT(files, 0);
  for (const char* name : {"english", "português", "русский", "Română", "Deutsche", "italiano", "日本語", "français",
                           "中文", "العربية", "Indonesian", "Español", "हिंदी", "Nederlands", "한국어", "čeština",
                           "Polskie", "svenska", "dansk", "עִברִית", "Türk", "Tiếng Việt"})
    for (char32_t c : tx::decodeUtf8(name)) used.insert(c);
  for (char32_t c = 0x20; c < 0x7F; ++c) used.insert(c);
  used.insert(0xA0);

  tx::FontSet fonts(kFonts);
  for (char32_t c : used) {
    // Control characters, the byte order mark, the zero-width joiners and the direction marks have
    // no visible shape, so no glyph is demanded.
    if (c < 0x20 || c == 0xFEFF || c == 0x200C || c == 0x200D || c == 0x200E || c == 0x200F) continue;
    const tx::Script s = tx::scriptOf(c);
    bool found = false;
    // A character with a script of its own must be in both faces that faceFor can pick for that
    // script.
    if (s != tx::Script::Common && s != tx::Script::Inherited) {
      found = fonts.provides(tx::faceFor(s, false), c) && fonts.provides(tx::faceFor(s, true), c);
    } else {
      // Common and inherited characters take the script of their neighbours, so no single face can
      // be named; one face that has the glyph is enough.
      for (tx::Face f : tx::kAllFaces) found = found || fonts.provides(f, c);
    }
    EXPECT_TRUE(found) << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c) << " "
                       << tx::encodeUtf8(std::u32string(1, c));
  }
}

}  // namespace
