#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace stage {

using StoreValue = std::variant<std::int64_t, double, std::string, bool>;

// The player's progress: a small key-value store kept in one text file.
//
// On disk (UTF-8, one item per line):
//   afterhours-store 1
//   <key>\t<type>\t<value>        type: i integer, n number, s text, b bool
//   end <FNV-1a 64 of all bytes before this line, 16 hex digits> <entry count>
// Keys and texts escape \\ \n \t \r, other control bytes and bytes that are not
// valid UTF-8 as \xHH, so every byte string round-trips and the file stays
// readable UTF-8. The last line seals the file: a cut or damaged one is
// refused whole instead of being half-read.
class Store {
 public:
  // A missing file gives an empty store. A file that cannot be read or does
  // not check out gives an empty store too, is moved aside to
  // <name>.store.corrupt (so the next flush cannot destroy what may still be
  // saved by hand) and is reported in one line on stderr. Never throws for a
  // bad file.
  static Store open(const std::filesystem::path& dir, std::string_view name);

  bool has(std::string_view key) const;
  std::optional<StoreValue> get(std::string_view key) const;
  // An integer, or a number with an integral value inside the int64 range.
  std::optional<std::int64_t> getInt(std::string_view key) const;
  // An integer or a number.
  std::optional<double> getNumber(std::string_view key) const;
  std::optional<std::string> getText(std::string_view key) const;
  std::optional<bool> getBool(std::string_view key) const;

  // Changes live in memory until flush().
  void set(std::string key, StoreValue value);
  void erase(std::string_view key);

  // Replaces the file with the whole store, written to <name>.store.tmp,
  // synced, then renamed over it: a crash or power cut at any moment leaves
  // either the old or the new contents on disk. Creates the folder if needed. On failure returns false, warns on stderr and keeps the values in
  // memory, so a later flush can try again.
  bool flush();

  const std::filesystem::path& file() const { return file_; }
  std::vector<std::string> keys() const;  // sorted by bytes

 private:
  explicit Store(std::filesystem::path file) : file_(std::move(file)) {}

  std::filesystem::path file_;
  std::map<std::string, StoreValue, std::less<>> values_;
};

// true/false, integers without a point, numbers in the shortest decimal that
// reads back to the same double, texts as they are.
std::string formatStoreValue(const StoreValue& value);

}  // namespace stage
