#include "stage/text/fonts.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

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
  return bold ? Face::SansBold : Face::Sans;
}

Script shapingScript(Face face, Script s) {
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
    if (!open(f, kCoverageSize)) throw AssetError(file.string(), 0, std::string("unreadable font: ") + TTF_GetError());
  }
}

FontSet::~FontSet() = default;

FontPtr FontSet::open(Face face, int pixelSize) const {
  const auto& bytes = blobs_[index(face)].bytes;
  if (bytes.empty()) return nullptr;
  // The bytes outlive the font: fonts are released before the set is.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  TTF_Font* f = TTF_OpenFontRW(rw, 1, pixelSize);
  if (!f) return nullptr;
  return FontPtr(f, TTF_CloseFont);
}

FontPtr FontSet::font(Face face, int pixelSize, bool emboldened) {
  pixelSize = std::max(pixelSize, 1);
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (it->face == face && it->pixelSize == pixelSize && it->emboldened == emboldened) {
      open_.splice(open_.begin(), open_, it);
      return it->font;
    }
  }
  FontPtr f = open(face, pixelSize);
  if (!f) throw AssetError(std::string(faceFile(face)), 0, std::string("cannot open font: ") + TTF_GetError());
  if (emboldened) TTF_SetFontStyle(f.get(), TTF_STYLE_BOLD);
  open_.push_front(Entry{face, pixelSize, emboldened, f});
  if (open_.size() > kMaxOpenFonts) open_.pop_back();
  return f;
}

bool FontSet::provides(Face face, char32_t c) {
  return TTF_GlyphIsProvided32(font(face, kCoverageSize, false).get(), c) != 0;
}

}  // namespace stage::text
