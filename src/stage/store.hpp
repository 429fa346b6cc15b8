#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace stage {

class StoreFiles;

using StoreValue = std::variant<std::int64_t, double, std::string, bool>;

// What a store is opened with besides its place: the file calls to make
// (the system's when empty) and who hears whether each flush saved.
struct StoreLink {
  std::shared_ptr<StoreFiles> files;
  std::function<void(bool saved)> onFlush;
};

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
  // A missing file gives an empty store. A file that does not check out, or
  // something other than a file in its place, gives an empty store too, is
  // moved aside to <name>.store.corrupt (or .corrupt-2 and on, so an earlier
  // one is never replaced: the next flush cannot destroy what may still be
  // saved by hand) and is reported in one line on stderr. A file the system
  // refuses to read gives an empty store that never saves over it: what it
  // holds may be whole. Never throws for a bad file.
  static Store open(const std::filesystem::path& dir, std::string_view name, StoreLink link = {});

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
  // either the old or the new contents on disk (a symlink in the file's
  // place is replaced, never written through). Creates the folder if
  // needed. On failure returns false and keeps the values in memory, so a
  // later flush can try again and store them all; it warns on stderr once
  // until a flush succeeds again.
  bool flush();

  const std::filesystem::path& file() const { return file_; }
  // A file was there but could not be used: moved aside or left unread.
  bool openFailed() const { return openFailed_; }
  std::vector<std::string> keys() const;  // sorted by bytes

 private:
  Store(std::filesystem::path file, StoreLink link) : file_(std::move(file)), link_(std::move(link)) {}
  // Both tell the link; a failure warns only when the flush before it saved.
  // A store that keeps its unread file tells the link nothing: the player
  // heard of the fault when it was opened.
  bool failed(const std::string& warning);
  bool saved();

  std::filesystem::path file_;
  StoreLink link_;
  std::map<std::string, StoreValue, std::less<>> values_;
  bool failing_ = false;     // the last flush failed and said so
  bool keepsFile_ = false;   // the file could not be read: never save over it
  bool openFailed_ = false;
};

// true/false, integers without a point, numbers in the shortest decimal that
// reads back to the same double, texts as they are.
std::string formatStoreValue(const StoreValue& value);

}  // namespace stage
