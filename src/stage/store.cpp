#include "stage/store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <system_error>
#include <type_traits>
#include <utility>

namespace stage {
namespace {

namespace fs = std::filesystem;
using Map = std::map<std::string, StoreValue, std::less<>>;

constexpr std::string_view kHeader = "afterhours-store 1";
constexpr std::string_view kHeaderPrefix = "afterhours-store ";
constexpr std::string_view kEndPrefix = "end ";
constexpr std::size_t kHashDigits = 16;

class UniqueFd {
 public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Closing can report a late write error, so the caller must see it.
  int close() {
    int fd = std::exchange(fd_, -1);
    return ::close(fd);
  }

 private:
  int fd_;
};

std::string errorText(int err) { return std::generic_category().message(err); }

void warn(const std::string& line) { std::cerr << line + '\n'; }

std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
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
  std::uint32_t cp = lead & (0x7Fu >> n);
  for (std::size_t k = 1; k < n; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3Fu);
  }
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

template <typename T, typename... Base>
bool parseWhole(std::string_view s, T& out, Base... base) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base...);
  return ec == std::errc{} && end == s.data() + s.size();
}

std::string serialize(const Map& values) {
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
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(out)));
  out += kEndPrefix;
  out += hash;
  out += ' ';
  out += std::to_string(values.size());
  out += '\n';
  return out;
}

bool parseEntry(std::string_view line, Map& values, std::string& why) {
  // Escaped keys hold no raw tab, so the first tab ends the key.
  std::size_t tab1 = line.find('\t');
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
  if (!values.emplace(std::move(key), std::move(value)).second) {
    why = "duplicate key";
    return false;
  }
  return true;
}

std::optional<Map> parse(std::string_view text, std::string& why) {
  if (text.empty()) {
    why = "empty file";
    return std::nullopt;
  }
  std::size_t headerEnd = text.find('\n');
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
  std::string_view endLine = text.substr(lastBreak + 1, text.size() - lastBreak - 2);
  if (!endLine.starts_with(kEndPrefix)) {
    why = "cut short";
    return std::nullopt;
  }
  std::string_view seal = endLine.substr(kEndPrefix.size());
  std::uint64_t hash = 0;
  std::size_t count = 0;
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

enum class ReadResult { Missing, Read, Failed };

ReadResult readFile(const fs::path& file, std::string& out, std::string& why) {
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    // ENOTDIR: the folder itself is missing because a file stands in its place.
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
    why = "cannot open: " + errorText(errno);
    return ReadResult::Failed;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    why = "cannot stat: " + errorText(errno);
    return ReadResult::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
    return ReadResult::Failed;
  }
  out.clear();
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = "cannot read: " + errorText(errno);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return ReadResult::Read;
}

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that makes no progress would otherwise spin forever.
      if (n == 0) errno = EIO;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

fs::path folderOf(const fs::path& file) {
  fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// A rename or a new entry is only durable once its folder is synced.
// Returns 0 or an errno value.
int syncFolder(const fs::path& dir) {
  UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) return errno;
  // Some file systems cannot sync a folder at all; they give EINVAL, and
  // there is nothing better to do on them.
  if (::fsync(fd.get()) != 0 && errno != EINVAL) return errno;
  return 0;
}

// Creates the missing folders one by one, syncing each parent, so a fresh
// save folder does not vanish in a power cut along with the file in it.
std::error_code makeFolder(const fs::path& dir) {
  std::error_code ec;
  std::vector<fs::path> missing;
  for (fs::path p = dir; !p.empty(); p = p.parent_path()) {
    if (fs::exists(fs::symlink_status(p, ec))) break;
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    fs::create_directory(*it, ec);
    if (ec) return ec;
    if (int err = syncFolder(folderOf(*it))) return {err, std::generic_category()};
  }
  if (!fs::is_directory(dir, ec)) return ec ? ec : std::make_error_code(std::errc::not_a_directory);
  return {};
}

}  // namespace

Store Store::open(const fs::path& dir, std::string_view name) {
  Store store(dir / (std::string(name) + ".store"));
  std::string content, why;
  switch (readFile(store.file_, content, why)) {
    case ReadResult::Missing: return store;
    case ReadResult::Read:
      if (auto values = parse(content, why)) {
        store.values_ = std::move(*values);
        return store;
      }
      break;
    case ReadResult::Failed: break;
  }
  fs::path aside = store.file_;
  aside += ".corrupt";
  std::string line = "stage::Store: " + store.file_.string() + ": " + why + "; ";
  if (::rename(store.file_.c_str(), aside.c_str()) == 0) {
    syncFolder(folderOf(store.file_));
    line += "moved aside to " + aside.string();
  } else {
    line += "could not move it aside (" + errorText(errno) + ")";
  }
  warn(line + "; starting empty");
  return store;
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
    if (*d >= -kLimit && *d < kLimit && std::trunc(*d) == *d) return static_cast<std::int64_t>(*d);
  }
  return std::nullopt;
}

std::optional<double> Store::getNumber(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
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

void Store::set(std::string key, StoreValue value) { values_.insert_or_assign(std::move(key), std::move(value)); }

void Store::erase(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

std::vector<std::string> Store::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& entry : values_) out.push_back(entry.first);
  return out;
}

bool Store::flush() {
  const fs::path dir = folderOf(file_);
  // One fixed temporary name: a flush cut short leaves at most one leftover,
  // which the next flush truncates and reuses. That relies on one game at a
  // time owning a save folder, as it does.
  fs::path temp = file_;
  temp += ".tmp";
  auto fail = [this](const std::string& what, int err) {
    warn("stage::Store: cannot save " + file_.string() + ": " + what + ": " + errorText(err) +
         "; the values stay in memory");
    return false;
  };

  if (std::error_code ec = makeFolder(dir)) return fail("cannot create folder " + dir.string(), ec.value());

  const std::string data = serialize(values_);
  UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd) {
    int err = errno;
    return fail("cannot create " + temp.string(), err);
  }
  auto failAndDrop = [&](const char* what) {
    int err = errno;
    ::unlink(temp.c_str());
    return fail(what, err);
  };
  if (!writeAll(fd.get(), data)) return failAndDrop("write failed");
  // The data must be on disk before the rename makes it the live file;
  // otherwise a power cut could leave the new name pointing at an empty file.
  if (::fsync(fd.get()) != 0) return failAndDrop("fsync failed");
  if (fd.close() != 0) return failAndDrop("close failed");
  if (::rename(temp.c_str(), file_.c_str()) != 0) return failAndDrop("rename failed");
  // Without this the rename may not survive a power cut, and a caller that
  // then trusts the save (say, deletes an older slot) would lose data.
  if (int err = syncFolder(dir)) return fail("cannot sync folder " + dir.string(), err);
  return true;
}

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
