/*
 * Turns a map of values into sealed text and back, and keeps the store's values and pending
 * changes in memory. serializeStore writes a header, one escaped line per entry and an end line;
 * parseStore checks the header, the seal and then the entries, and gives the whole map or a reason
 * in `why`. set and erase alter values_ and note the key in changed_, which mergedWith uses to lay
 * this copy's changes over what is on disk. saved empties that set while failed leaves it, so
 * changes outlive a failed save.
 */
#include "stage/store.hpp"


#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <system_error>
#include <type_traits>
#include <utility>

#include "stage/store_format.hpp"

namespace stage {
namespace {

using Map = StoreMap;

constexpr std::string_view kHeader = "afterhours-store 1";
constexpr std::string_view kHeaderPrefix = "afterhours-store ";
constexpr std::string_view kEndPrefix = "end ";
constexpr std::size_t kHashDigits = 16;

std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  // Reading the bytes as unsigned keeps those above 0x7F from being sign-extended, which would
  // give another hash where char is signed.
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// Length of the well-formed UTF-8 sequence at `i`, or 0 if there is none
// (overlong forms and surrogates count as malformed).
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
  auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  if ((lead & 0xE0) == 0xC0) n = 2;
  else if ((lead & 0xF0) == 0xE0) n = 3;
  else if ((lead & 0xF8) == 0xF0) n = 4;
  else return 0;
  if (i + n > s.size()) return 0;
  // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  std::uint32_t cp = lead & (0x7Fu >> n);
  for (std::size_t k = 1; k < n; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  // The smallest code point that needs each length, indexed by n. C0 AF decodes to 0x2F, below the
  // 0x80 that two bytes must reach, so it is refused as overlong.
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

void appendHexByte(std::string& out, unsigned char c) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[c >> 4];
  out += kDigits[c & 0xF];
}

// The output never holds a raw tab or line break, which is what lets the parser split entries at
// line breaks and fields at tabs. Each `continue` in the switch moves on to the next input byte,
// past the checks below it.
void appendEscaped(std::string& out, std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '\\': out += "\\\\"; ++i; continue;
      case '\n': out += "\\n"; ++i; continue;
      case '\t': out += "\\t"; ++i; continue;
      case '\r': out += "\\r"; ++i; continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7F) {
      appendHexByte(out, c);
      ++i;
    } else if (std::size_t n = utf8SequenceLength(s, i); n > 0) {
      out.append(s.substr(i, n));
      i += n;
    } else {
      appendHexByte(out, c);
      ++i;
    }
  }
}

// Capital digits are refused because appendHexByte writes small ones only.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Strict inverse of appendEscaped: anything the writer would never produce
// (a raw control byte, an unknown escape) means the file was damaged.
bool unescape(std::string_view s, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (c != '\\') {
      out += static_cast<char>(c);
      continue;
    }
    if (++i == s.size()) return false;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        // Here i stands on the x, so both i + 1 and i + 2 must lie inside the text; a lone \x4 at
        // the end fails.
        if (i + 2 >= s.size()) return false;
        int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default: return false;
    }
  }
  return true;
}

std::string formatDouble(double d) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  return ec == std::errc{} ? std::string(buf, end) : std::string{};
}

// Succeeds only when the number takes up the whole text: 12 passes, while 12x, an empty text or a
// value out of range for T fails.
template <typename T, typename... Base>
bool parseWhole(std::string_view s, T& out, Base... base) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base...);
  return ec == std::errc{} && end == s.data() + s.size();
}

}  // namespace

// The map is sorted, so equal contents give the same bytes whatever order the keys were set in.
std::string serializeStore(const StoreMap& values) {
  std::string out;
  out += kHeader;
  out += '\n';
  for (const auto& [key, value] : values) {
    appendEscaped(out, key);
    out += '\t';
    std::visit(
        [&out](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int64_t>) out += "i\t" + formatStoreValue(v);
          else if constexpr (std::is_same_v<T, double>) out += "n\t" + formatDouble(v);
          else if constexpr (std::is_same_v<T, bool>) out += v ? "b\ttrue" : "b\tfalse";
          else {
            out += "s\t";
            appendEscaped(out, v);
          }
        },
        value);
    out += '\n';
  }
  char hash[kHashDigits + 1];
  // The hash must be taken before the end line is appended, as it covers all up to and including
  // the line break before that line.
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(out)));
  out += kEndPrefix;
  out += hash;
  out += ' ';
  out += std::to_string(values.size());
  out += '\n';
  return out;
}

namespace {

bool parseEntry(std::string_view line, Map& values, std::string& why) {
  // Escaped keys hold no raw tab, so the first tab ends the key.
  std::size_t tab1 = line.find('\t');
  // In coins\ti\t42 with real tabs, tab1 is 5, the type sits at 6, the second tab at 7 and the
  // value starts at 8. An empty value passes this check, and is valid for a text.
  if (tab1 == std::string_view::npos || tab1 + 2 >= line.size() || line[tab1 + 2] != '\t') {
    why = "malformed entry";
    return false;
  }
  std::string key;
  if (!unescape(line.substr(0, tab1), key)) {
    why = "malformed key";
    return false;
  }
  char type = line[tab1 + 1];
  std::string_view raw = line.substr(tab1 + 3);
  StoreValue value;
  bool ok = false;
  switch (type) {
    case 'i': {
      std::int64_t i = 0;
      ok = parseWhole(raw, i);
      value = i;
      break;
    }
    case 'n': {
      double d = 0;
      ok = parseWhole(raw, d);
      value = d;
      break;
    }
    case 's': {
      std::string s;
      ok = unescape(raw, s);
      value = std::move(s);
      break;
    }
    case 'b':
      ok = raw == "true" || raw == "false";
      value = raw == "true";
      break;
    default: why = "unknown value type"; return false;
  }
  if (!ok) {
    why = "malformed value";
    return false;
  }
  // emplace leaves an existing entry alone and reports it. The writer goes through a map and
  // cannot repeat a key, so a repeat refuses the whole file.
  if (!values.emplace(std::move(key), std::move(value)).second) {
    why = "duplicate key";
    return false;
  }
  return true;
}

}  // namespace

std::optional<StoreMap> parseStore(std::string_view text, std::string& why) {
  if (text.empty()) {
    why = "empty file";
    return std::nullopt;
  }
  if (text.size() > Store::kMaxFileBytes) {
    why = tooBigForAStore(text.size());
    return std::nullopt;
  }
  std::size_t headerEnd = text.find('\n');
  // With no line break at all this takes the whole text; a bare header then passes the comparison
  // but fails the next check, so headerEnd is a real position from there on.
  std::string_view header = text.substr(0, headerEnd);
  if (header != kHeader) {
    why = header.starts_with(kHeaderPrefix) ? "unsupported format version" : "not a store file";
    return std::nullopt;
  }
  if (text.back() != '\n') {
    why = "cut short";
    return std::nullopt;
  }
  // The header line is whole, so the text holds at least two bytes here.
  std::size_t lastBreak = text.rfind('\n', text.size() - 2);
  if (lastBreak == std::string_view::npos) {
    why = "cut short";
    return std::nullopt;
  }
  // The length leaves out the final line break, so the count at the end of the seal parses as a
  // whole number.
  std::string_view endLine = text.substr(lastBreak + 1, text.size() - lastBreak - 2);
  if (!endLine.starts_with(kEndPrefix)) {
    why = "cut short";
    return std::nullopt;
  }
  std::string_view seal = endLine.substr(kEndPrefix.size());
  std::uint64_t hash = 0;
  std::size_t count = 0;
  // A seal is 16 hash digits, a space and at least one digit of count. The digits are checked one
  // by one because from_chars would also accept capitals, which the writer never produces.
  bool sealOk = seal.size() > kHashDigits + 1 && seal[kHashDigits] == ' ' &&
                std::all_of(seal.begin(), seal.begin() + kHashDigits, [](char c) { return hexValue(c) >= 0; }) &&
                parseWhole(seal.substr(0, kHashDigits), hash, 16) &&
                parseWhole(seal.substr(kHashDigits + 1), count);
  if (!sealOk) {
    why = "malformed end line";
    return std::nullopt;
  }
  if (fnv1a(text.substr(0, lastBreak + 1)) != hash) {
    why = "checksum mismatch";
    return std::nullopt;
  }
  Map values;
  std::size_t pos = headerEnd + 1;
  // In an empty store the header's line break is also lastBreak, so pos starts past it and no
  // entry is read.
  while (pos <= lastBreak) {
    std::size_t lineEnd = text.find('\n', pos);
    if (!parseEntry(text.substr(pos, lineEnd - pos), values, why)) return std::nullopt;
    pos = lineEnd + 1;
  }
  if (values.size() != count) {
    why = "entry count mismatch";
    return std::nullopt;
  }
  return values;
}


bool Store::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<StoreValue> Store::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::int64_t> Store::getInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (auto* i = std::get_if<std::int64_t>(&it->second)) return *i;
  if (auto* d = std::get_if<double>(&it->second)) {
    // 2^63 itself is out of range; converting it would be undefined.
    constexpr double kLimit = 9223372036854775808.0;
    // 3.0 answers 3 and 2.5 answers nothing. NaN fails the comparisons, so it never reaches the
    // conversion.
    if (*d >= -kLimit && *d < kLimit && std::trunc(*d) == *d) return static_cast<std::int64_t>(*d);
  }
  return std::nullopt;
}

std::optional<double> Store::getNumber(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  // Integers beyond 2^53 may be rounded here, as a double cannot hold them all exactly.
  if (auto* i = std::get_if<std::int64_t>(&it->second)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&it->second)) return *d;
  return std::nullopt;
}

std::optional<std::string> Store::getText(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::nullopt;
}

std::optional<bool> Store::getBool(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (auto* b = std::get_if<bool>(&it->second)) return *b;
  return std::nullopt;
}

Store Store::inMemory(std::string_view name, StoreLink link) {
  Store store(std::filesystem::path(fileName(name)), std::move(link));
  store.inMemory_ = true;
  return store;
}

void Store::set(std::string key, StoreValue value) {
  // The key is noted before the next line moves from it.
  changed_.insert(key);
  values_.insert_or_assign(std::move(key), std::move(value));
}

void Store::erase(std::string_view key) {
  auto it = values_.find(key);
  // Erasing a key this copy lacks records nothing, so a value another copy saved under it stays on
  // disk at the next merge.
  if (it == values_.end()) return;
  // The key is copied from the entry while it still exists; the next line destroys it.
  changed_.insert(it->first);
  values_.erase(it);
}

// With a=1, b=2, c=3 on disk, and a copy that set a to 5, erased b and still holds an older c it
// never changed, the result is a=5, c=3.
StoreMap Store::mergedWith(const StoreMap& onDisk) const {
  StoreMap merged = onDisk;
  // A key this copy has but the file lacks was saved before the file was set
  // aside or replaced by hand: it is not given up.
  for (const auto& [key, value] : values_)
    if (changed_.count(key) || !onDisk.count(key)) merged.insert_or_assign(key, value);
  // A key in changed_ but not in values_ was erased here. One erased and then set again is in
  // both, so it is kept.
  for (const auto& key : changed_)
    if (!values_.count(key)) merged.erase(key);
  // The rules run last, so they see this copy's changes and erasures already applied and have the
  // final word.
  if (link_.merge) link_.merge(onDisk, merged);
  return merged;
}

// The result is always false, so a caller can return it directly. changed_ is left as it is, so
// the next merge still carries the same changes.
bool Store::failed(const std::string& warning) {
  if (!failing_) warnStore(warning);
  failing_ = true;
  if (link_.onFlush && !keepsFile_) link_.onFlush(false);
  return false;
}

bool Store::saved() {
  failing_ = false;
  // Keys left in here would count as this copy's changes in the next merge and overwrite newer
  // values that another copy had saved.
  changed_.clear();
  if (link_.onFlush) link_.onFlush(true);
  return true;
}

std::vector<std::string> Store::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& entry : values_) out.push_back(entry.first);
  return out;
}

std::string storeErrorText(int err) { return std::generic_category().message(err); }

// The line and its break are joined first and go out in one insertion.
void warnStore(const std::string& line) { std::cerr << line + '\n'; }

std::string tooBigForAStore(std::uintmax_t size) {
  return "too big for a store (" + std::to_string(size) + " bytes; a store is at most " +
         std::to_string(Store::kMaxFileBytes) + ")";
}

// Uses the escapes of the file format, so a name with a line break or broken UTF-8 still prints as
// one readable line.
std::string printableName(std::string_view name) {
  std::string out;
  appendEscaped(out, name);
  return out;
}

// Texts come back without escapes, so this is not the form they have on disk; serializeStore calls
// it for integers only and escapes texts itself.
std::string formatStoreValue(const StoreValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int64_t>) return std::to_string(v);
        else if constexpr (std::is_same_v<T, double>) return formatDouble(v);
        else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
        else return v;
      },
      value);
}

}  // namespace stage
