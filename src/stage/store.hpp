#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace stage {

class StoreFiles;

using StoreValue = std::variant<std::int64_t, double, std::string, bool>;
using StoreMap = std::map<std::string, StoreValue, std::less<>>;

// The owner's rules for a value that another copy of the game saved since
// this one read the store: `merged` holds what is on disk with this copy's
// own changes over it, and the rules may take back values from `onDisk`.
using StoreMerge = std::function<void(const StoreMap& onDisk, StoreMap& merged)>;

// What a store is opened with besides its place: the file calls to make
// (the system's when empty), who hears whether each flush saved, and the
// owner's merge rules (none: this copy's changes win).
struct StoreLink {
  std::shared_ptr<StoreFiles> files;
  std::function<void(bool saved)> onFlush;
  StoreMerge merge;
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
//
// Another copy of the game may share the folder: each flush reads the file
// again and keeps what that copy saved (see flush), under an advisory lock
// on the folder, so that two flushes never interleave.
class Store {
 public:
  // A real store is well under a kilobyte: a file larger than this is no
  // store, and is set aside without being read whole.
  static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

  // A missing file gives an empty store. A file that does not check out, or
  // something other than a file in its place, gives an empty store too, is
  // moved aside to <name>.store.corrupt (or .corrupt-2 and on, so an earlier
  // one is never replaced: the next flush cannot destroy what may still be
  // saved by hand) and is reported in one line on stderr. A file the system
  // refuses to read gives an empty store that never saves over it: what it
  // holds may be whole. A file larger than kMaxFileBytes counts as one that
  // does not check out. Never throws for a bad file.
  static Store open(const std::filesystem::path& dir, std::string_view name, StoreLink link = {});
  // A store with no folder to live in: its values stay in memory, and each
  // flush fails and tells the link so, without a warning (the missing folder
  // was reported once, where it was looked for).
  static Store inMemory(std::string_view name, StoreLink link = {});
  // The file the store `name` lives in, within its folder.
  static std::string fileName(std::string_view name) { return std::string(name) + ".store"; }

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

  // Holding the folder's lock, reads the file again and writes back what it
  // holds with this store's changes since the last flush over it (keys this
  // copy never changed keep what another copy saved; keys only on disk are
  // kept), then the link's merge rules; the result is the store's new
  // contents. A damaged file found there is set aside as at open.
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
  // What a flush writes when the file holds `onDisk`.
  StoreMap mergedWith(const StoreMap& onDisk) const;

  std::filesystem::path file_;
  StoreLink link_;
  StoreMap values_;
  std::set<std::string, std::less<>> changed_;  // set or erased since the last flush that saved
  bool failing_ = false;     // the last flush failed and said so
  bool inMemory_ = false;    // there is no folder to save in
  bool keepsFile_ = false;   // the file could not be read: never save over it
  bool openFailed_ = false;
};

// true/false, integers without a point, numbers in the shortest decimal that
// reads back to the same double, texts as they are.
std::string formatStoreValue(const StoreValue& value);

}  // namespace stage
