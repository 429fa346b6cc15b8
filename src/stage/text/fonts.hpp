#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/text/unicode.hpp"

struct _TTF_Font;
using TTF_Font = _TTF_Font;

namespace stage::text {

// The bundled faces, one file each in the font folder.
enum class Face : std::uint8_t { Sans, SansBold, Arabic, Hebrew, Devanagari, Cjk };
inline constexpr std::array kAllFaces{Face::Sans, Face::SansBold, Face::Arabic,
                                      Face::Hebrew, Face::Devanagari, Face::Cjk};

std::string_view faceFile(Face f);
// The face that draws a script, for regular or bold text.
Face faceFor(Script s, bool bold);
// The script tag to shape with when `face` draws characters of script `s`;
// a fallback face shapes with its own script.
Script shapingScript(Face face, Script s);
// "sans" and unknown families are regular, "sans-bold" is bold.
bool familyIsBold(std::string_view family);

using FontPtr = std::shared_ptr<TTF_Font>;

// Opens every bundled face in `dir` and shapes and draws a line of its own
// script with each, as captions are drawn: a face that opens but is cut
// short or damaged further in fails here rather than in the middle of the
// game. What is wrong, each naming its file (line 0), or nothing.
std::vector<std::string> checkFonts(const std::filesystem::path& dir);

// Opens the bundled faces (from memory, read once) at the pixel sizes asked
// for and keeps the most recently used ones open. Not thread-safe.
class FontSet {
 public:
  // Throws AssetError when a face is missing or unreadable.
  explicit FontSet(const std::filesystem::path& dir);
  ~FontSet();  // fonts still held elsewhere must be released first
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // `emboldened` asks for synthetic bold, for faces that come only in regular.
  FontPtr font(Face face, int pixelSize, bool emboldened);
  bool provides(Face face, char32_t c);

 private:
  struct Blob {
    std::vector<unsigned char> bytes;
  };
  struct Entry {
    Face face;
    int pixelSize;
    bool emboldened;
    FontPtr font;
  };
  FontPtr open(Face face, int pixelSize) const;

  struct TtfLibrary {
    TtfLibrary();
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
  };
  TtfLibrary library_;  // first member: outlives every font
  std::array<Blob, kAllFaces.size()> blobs_;
  std::list<Entry> open_;  // most recently used first
};

}  // namespace stage::text
