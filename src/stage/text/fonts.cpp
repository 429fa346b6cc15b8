/*
 * Reads the bundled font files into memory, opens them through SDL_ttf at the sizes asked for, and
 * picks a face and a shaping script for text. A FontSet loads and test-opens each face when it is
 * built; font() then serves open fonts from a list kept in order of use, and provides() asks about
 * glyphs through that same list. checkFonts() builds a FontSet of its own and draws a sample with
 * each face, turning AssetErrors into messages.
 */
#include "stage/text/fonts.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "stage/asset_error.hpp"

namespace stage::text {
namespace {

// Enough for every caption of a screen at its fitted sizes; each open font
// holds its own glyph cache, so the set is bounded.
constexpr std::size_t kMaxOpenFonts = 48;
// Coverage does not depend on size; any size will do for asking.
constexpr int kCoverageSize = 16;

std::size_t index(Face f) { return static_cast<std::size_t>(f); }

}  // namespace

std::string_view faceFile(Face f) {
  switch (f) {
    case Face::Sans: return "NotoSans-Regular.ttf";
    case Face::SansBold: return "NotoSans-Bold.ttf";
    case Face::Arabic: return "NotoSansArabic-Regular.ttf";
    case Face::Hebrew: return "NotoSansHebrew-Regular.ttf";
    case Face::Devanagari: return "NotoSansDevanagari-Regular.ttf";
    case Face::Cjk: return "NotoSansCJK-Regular.otf";
  }
  // Reached only by a value that is no enumerator. With no default above, a compiler can warn when
  // a new face lacks a case.
  return "NotoSans-Regular.ttf";
}

Face faceFor(Script s, bool bold) {
  switch (s) {
    case Script::Arabic: return Face::Arabic;
    case Script::Hebrew: return Face::Hebrew;
    case Script::Devanagari: return Face::Devanagari;
    case Script::Han:
    case Script::Kana:
    case Script::Hangul: return Face::Cjk;
    case Script::Latin:
    case Script::Greek:
    case Script::Cyrillic:
    case Script::Common:
    case Script::Inherited: break;
  }
  // Only here does `bold` count: faceFor(Script::Hebrew, true) is still the regular Hebrew face,
  // so its bold has to come from font() with `emboldened`.
  return bold ? Face::SansBold : Face::Sans;
}

Script shapingScript(Face face, Script s) {
  // A face keeps each script it is the chosen face for: Cjk with Hangul stays Hangul, SansBold
  // with Greek stays Greek. Otherwise the face decides: Arabic with Common gives Arabic, Sans with
  // Hebrew gives Latin.
  if (faceFor(s, face == Face::SansBold) == face) return s;
  switch (face) {
    case Face::Arabic: return Script::Arabic;
    case Face::Hebrew: return Script::Hebrew;
    case Face::Devanagari: return Script::Devanagari;
    case Face::Cjk: return Script::Han;
    case Face::Sans:
    case Face::SansBold: break;
  }
  return Script::Latin;
}

bool familyIsBold(std::string_view family) { return family == "sans-bold"; }

FontSet::TtfLibrary::TtfLibrary() {
  // SDL_ttf counts its users, so every engine may init and quit on its own.
  if (TTF_Init() != 0) throw AssetError("SDL_ttf", 0, TTF_GetError());
}
FontSet::TtfLibrary::~TtfLibrary() { TTF_Quit(); }

FontSet::FontSet(const std::filesystem::path& dir) {
  for (Face f : kAllFaces) {
    const auto file = dir / faceFile(f);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), 0, "missing font (the build makes it: target 'fonts')");
    blobs_[index(f)].bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file never reaches SDL_ttf, which would leave its error blank.
    if (blobs_[index(f)].bytes.empty()) throw AssetError(file.string(), 0, "unreadable font: the file is empty");
    // Opened only as a test; the font is closed again at once and does not enter `open_`.
    if (!open(f, kCoverageSize)) throw AssetError(file.string(), 0, std::string("unreadable font: ") + TTF_GetError());
  }
}

// Members go in reverse order: the cached fonts close first, while their bytes and the library are
// still there.
FontSet::~FontSet() = default;

FontPtr FontSet::open(Face face, int pixelSize) const {
  const auto& bytes = blobs_[index(face)].bytes;
  if (bytes.empty()) return nullptr;
  // The bytes outlive the font: fonts are released before the set is.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  // The 1 hands `rw` over to SDL_ttf, which frees it even when the open fails.
  TTF_Font* f = TTF_OpenFontRW(rw, 1, pixelSize);
  if (!f) return nullptr;
  return FontPtr(f, TTF_CloseFont);
}

FontPtr FontSet::font(Face face, int pixelSize, bool emboldened) {
  // Clamped before the search, so sizes 0 and 1 share one entry.
  pixelSize = std::max(pixelSize, 1);
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (it->face == face && it->pixelSize == pixelSize && it->emboldened == emboldened) {
      // Splicing relinks the node without copying it, so `it` stays valid for the return.
      open_.splice(open_.begin(), open_, it);
      return it->font;
    }
  }
  FontPtr f = open(face, pixelSize);
  if (!f) throw AssetError(std::string(faceFile(face)), 0, std::string("cannot open font: ") + TTF_GetError());
  // The style is state of the font itself, which is why `emboldened` is part of the key: a shared
  // font would turn regular text bold too.
  if (emboldened) TTF_SetFontStyle(f.get(), TTF_STYLE_BOLD);
  open_.push_front(Entry{face, pixelSize, emboldened, f});
  // The 49th entry pushes out the least recently used one, never the new one at the front. A
  // caller still holding the evicted font keeps it open through its own FontPtr.
  if (open_.size() > kMaxOpenFonts) open_.pop_back();
  return f;
}

bool FontSet::provides(Face face, char32_t c) {
  // This counts as a use: it may evict another font, and throws AssetError if the face cannot be
  // opened.
  return TTF_GlyphIsProvided32(font(face, kCoverageSize, false).get(), c) != 0;
}

namespace {

// A line each face draws in the game: names from the language chooser, so
// every glyph is one the bundled subsets keep.
struct Sample {
  std::string_view utf8;
  Script script;
  bool rightToLeft;
};

Sample sampleFor(Face f) {
  switch (f) {
    case Face::Sans:
    case Face::SansBold: return {"english", Script::Latin, false};
    case Face::Arabic: return {"العربية", Script::Arabic, true};
    case Face::Hebrew: return {"עברית", Script::Hebrew, true};
    case Face::Devanagari: return {"हिंदी", Script::Devanagari, false};
    case Face::Cjk: return {"日本語", Script::Han, false};
  }
  return {"english", Script::Latin, false};
}

bool hasInk(const SDL_Surface& s) {
  for (int y = 0; y < s.h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
    for (int x = 0; x < s.w; ++x) {
      Uint8 r = 0, g = 0, b = 0, a = 0;
      Uint32 pixel = 0;
      // Copied bytewise because a pixel may be narrower than `pixel`, whose remaining bytes stay
      // zero.
      std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * s.format->BytesPerPixel, s.format->BytesPerPixel);
      SDL_GetRGBA(pixel, s.format, &r, &g, &b, &a);
      if (a > 0) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> checkFonts(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec))
    return {AssetError(dir.string(), 0, "no font folder (the build makes it: target 'fonts')").what()};
  std::optional<FontSet> set;
  try {
    // The constructor throws at the first bad face, so this path reports just one; the loop below
    // goes on past a failure and can report several.
    set.emplace(dir);
  } catch (const AssetError& e) {
    return {e.what()};
  }
  std::vector<std::string> problems;
  for (Face f : kAllFaces) {
    const std::string file = (dir / faceFile(f)).string();
    const Sample sample = sampleFor(f);
    try {
      FontPtr font = set->font(f, 24, false);
      // Script and direction stay set on the font and steer its shaping, so both come before the
      // draw.
      TTF_SetFontScriptName(font.get(), scriptTag(sample.script));
      TTF_SetFontDirection(font.get(), sample.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
      std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> line(
          TTF_RenderUTF8_Blended(font.get(), std::string(sample.utf8).c_str(), SDL_Color{255, 255, 255, 255}),
          SDL_FreeSurface);
      if (!line) problems.push_back(AssetError(file, 0, std::string("unreadable font: cannot draw a line: ") +
                                                             TTF_GetError()).what());
      else if (!hasInk(*line)) problems.push_back(AssetError(file, 0, "unreadable font: a line draws nothing").what());
    } catch (const AssetError& e) {
      // The error from font() names only the bare file, so it is wrapped with the full path.
      problems.push_back(AssetError(file, 0, std::string("unreadable font: ") + e.what()).what());
    }
  }
  return problems;
}

}  // namespace stage::text
