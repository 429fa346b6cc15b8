#pragma once
#include <array>
#include <string>
#include <string_view>

namespace shell {

// A language of the interface: its place in the chooser (1 to 22), its name
// as the chooser shows it, the frame label of its flag and its resource.
struct Language {
  int index;
  std::string_view name;
  std::string_view flag;      // frame label of the flag clip
  std::string_view resource;  // built-in file, "loc/en.txt"
};

constexpr int kLanguageCount = 22;
const std::array<Language, kLanguageCount>& languages();
// Index 1 to 22, or null.
const Language* languageAt(int index);
// The language the chooser shows by that name, or null.
const Language* languageNamed(std::string_view name);

// The text a label slot ends with after going through `text` line by line
// for `key` (a key with its "="): every line's record (the part before a
// "|") is written without its first key-length characters, and the first
// record that starts with the key stops the walk. `found` tells whether it
// stopped on its key; when it did not, `text` is what the last line left.
struct Lookup {
  std::string text;
  bool found = false;
};
Lookup lookUp(std::string_view text, std::string_view key);

// What a label shows for `key` in the resource `text`: its value, or, when
// the resource lacks the key, the value in the English resource, so that a
// missing translation never shows the tail of another line.
std::string captionFor(std::string_view text, std::string_view english, std::string_view key);

// Drops the first `units` UTF-16 code units of UTF-8 `s` (characters outside
// the basic plane count two), as a caption's length is counted.
std::string dropUtf16Units(std::string_view s, std::size_t units);
std::size_t utf16Length(std::string_view s);

}  // namespace shell
