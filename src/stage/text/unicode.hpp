#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stage::text {

// Malformed bytes become U+FFFD so a bad string still shows where it breaks.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view text);

// Only the scripts the game's languages use get their own value; anything
// else is drawn with the Latin face.
enum class Script : std::uint8_t {
  Common,     // digits, punctuation, spaces: take the script around them
  Inherited,  // combining marks and joiners: belong to the character before
  Latin,
  Greek,
  Cyrillic,
  Arabic,
  Hebrew,
  Devanagari,
  Han,
  Kana,
  Hangul,
};

Script scriptOf(char32_t c);
// ISO 15924 tag as HarfBuzz wants it.
const char* scriptTag(Script s);

// Every character gets a concrete script: Common ones the script of the
// nearest strong character before them (after them at the start of the text),
// Inherited ones the script of their base. Text without any letter is Latin.
std::vector<Script> resolveScripts(std::u32string_view text);

// Ideographic scripts have no spaces between words.
bool isIdeographic(Script s);

}  // namespace stage::text
