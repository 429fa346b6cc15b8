#include "shell/languages.hpp"

#include <algorithm>

namespace shell {

const std::array<Language, kLanguageCount>& languages() {
  // German carries the code "rm"; the Japanese flag frame is "jb" while its
  // resource is jp: both are names the artwork and the resources were made with.
  static const std::array<Language, kLanguageCount> table{{
      {1, "english", "en", "loc/en.txt"},
      {2, "português", "pt", "loc/pt.txt"},
      {3, "русский", "ru", "loc/ru.txt"},
      {4, "Română", "ro", "loc/ro.txt"},
      {5, "Deutsche", "rm", "loc/rm.txt"},
      {6, "italiano", "it", "loc/it.txt"},
      {7, "日本語", "jb", "loc/jp.txt"},
      {8, "français", "fr", "loc/fr.txt"},
      {9, "中文", "ch", "loc/ch.txt"},
      {10, "العربية", "ar", "loc/ar.txt"},
      {11, "Indonesian", "in", "loc/in.txt"},
      {12, "Español", "sp", "loc/sp.txt"},
      {13, "हिंदी", "hi", "loc/hi.txt"},
      {14, "Nederlands", "ne", "loc/ne.txt"},
      {15, "한국어", "ko", "loc/ko.txt"},
      {16, "čeština", "cz", "loc/cz.txt"},
      {17, "Polskie", "po", "loc/po.txt"},
      {18, "svenska", "sv", "loc/sv.txt"},
      {19, "dansk", "da", "loc/da.txt"},
      {20, "עִברִית", "he", "loc/he.txt"},
      {21, "Türk", "tr", "loc/tr.txt"},
      {22, "Tiếng Việt", "vi", "loc/vi.txt"},
  }};
  return table;
}

const Language* languageAt(int index) {
  if (index < 1 || index > kLanguageCount) return nullptr;
  return &languages()[static_cast<std::size_t>(index - 1)];
}

const Language* languageNamed(std::string_view name) {
  for (const auto& language : languages())
    if (language.name == name) return &language;
  return nullptr;
}

namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead`.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray byte counts as one character
}

}  // namespace

std::size_t utf16Length(std::string_view s) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = sequenceLength(static_cast<unsigned char>(s[i]));
    units += n == 4 ? 2 : 1;
    i += n;
  }
  return units;
}

std::string dropUtf16Units(std::string_view s, std::size_t units) {
  std::size_t i = 0;
  while (units > 0 && i < s.size()) {
    std::size_t n = sequenceLength(static_cast<unsigned char>(s[i]));
    units -= std::min<std::size_t>(units, n == 4 ? 2 : 1);
    i += n;
  }
  return std::string(s.substr(std::min(i, s.size())));
}

Lookup lookUp(std::string_view text, std::string_view key) {
  Lookup out;
  std::size_t keyUnits = utf16Length(key);
  for (std::size_t start = 0;;) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::string_view record = line.substr(0, line.find('|'));
    out.text = dropUtf16Units(record, keyUnits);
    // A record matches when the key starts it and does not come back later.
    if (!key.empty() && record.rfind(key) == 0) {
      out.found = true;
      return out;
    }
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

std::string captionFor(std::string_view text, std::string_view english, std::string_view key) {
  auto result = lookUp(text, key);
  if (result.found) return result.text;
  auto fallback = lookUp(english, key);
  return fallback.found ? fallback.text : result.text;
}

}  // namespace shell
