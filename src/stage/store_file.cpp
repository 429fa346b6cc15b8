#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "stage/store.hpp"
#include "stage/store_files.hpp"
#include "stage/store_format.hpp"

// Stores kept as files: written whole to a temporary file, synced, then
// renamed over the old one.

namespace stage {
namespace {

namespace fs = std::filesystem;

class SystemStoreFiles final : public StoreFiles {
 public:
  int open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
  int fstat(int fd, struct stat* st) override { return ::fstat(fd, st); }
  ssize_t read(int fd, void* buf, std::size_t n) override { return ::read(fd, buf, n); }
  ssize_t write(int fd, const void* buf, std::size_t n) override { return ::write(fd, buf, n); }
  int fsync(int fd) override { return ::fsync(fd); }
  int close(int fd) override { return ::close(fd); }
  int rename(const char* from, const char* to) override { return ::rename(from, to); }
  int unlink(const char* path) override { return ::unlink(path); }
  int mkdir(const char* path, mode_t mode) override { return ::mkdir(path, mode); }
  int flock(int fd, int operation) override { return ::flock(fd, operation); }
};

class UniqueFd {
 public:
  UniqueFd(StoreFiles& files, int fd) : files_(files), fd_(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() {
    if (fd_ >= 0) files_.close(fd_);
  }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Closing can report a late write error, so the caller must see it.
  int close() {
    int fd = std::exchange(fd_, -1);
    return files_.close(fd);
  }

 private:
  StoreFiles& files_;
  int fd_;
};

// Missing: nothing there. NotAFile: something else stands in its place (a
// folder, a device). TooBig: a file far too big to be a store. Refused: the
// system would not let it be read.
enum class ReadResult { Missing, Read, NotAFile, TooBig, Refused };

ReadResult readFile(StoreFiles& files, const fs::path& file, std::string& out, std::string& why) {
  // Non-blocking, so that a pipe put in the file's place cannot hang the
  // game here; it is refused below as not a file.
  UniqueFd fd(files, files.open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0));
  if (!fd) {
    // ENOTDIR: the folder itself is missing because a file stands in its place.
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
    why = "cannot open: " + storeErrorText(errno);
    return ReadResult::Refused;
  }
  struct stat st {};
  if (files.fstat(fd.get(), &st) != 0) {
    why = "cannot stat: " + storeErrorText(errno);
    return ReadResult::Refused;
  }
  if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
    return ReadResult::NotAFile;
  }
  auto tooBig = [&why](std::uintmax_t size) {
    why = tooBigForAStore(size);
    return ReadResult::TooBig;
  };
  // Judged by its size before a byte is read: a huge file would cost seconds
  // and gigabytes, or end the game, only to be refused.
  if (st.st_size > static_cast<off_t>(Store::kMaxFileBytes)) return tooBig(static_cast<std::uintmax_t>(st.st_size));
  out.clear();
  char buf[1 << 16];
  for (;;) {
    // A file that grows while it is read is bounded all the same.
    if (out.size() > Store::kMaxFileBytes) return tooBig(out.size());
    ssize_t n = files.read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = "cannot read: " + storeErrorText(errno);
      return ReadResult::Refused;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return ReadResult::Read;
}

bool writeAll(StoreFiles& files, int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = files.write(fd, data.data(), data.size());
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
int syncFolder(StoreFiles& files, const fs::path& dir) {
  UniqueFd fd(files, files.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (!fd) return errno;
  // Some file systems cannot sync a folder at all; they give EINVAL, and
  // there is nothing better to do on them.
  if (files.fsync(fd.get()) != 0 && errno != EINVAL) return errno;
  return 0;
}

// Creates the missing folders one by one, syncing each parent, so a fresh
// save folder does not vanish in a power cut along with the file in it.
std::error_code makeFolder(StoreFiles& files, const fs::path& dir) {
  std::error_code ec;
  std::vector<fs::path> missing;
  for (fs::path p = dir; !p.empty(); p = p.parent_path()) {
    if (fs::exists(fs::symlink_status(p, ec))) break;
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (files.mkdir(it->c_str(), 0755) != 0 && errno != EEXIST) return {errno, std::generic_category()};
    if (int err = syncFolder(files, folderOf(*it))) return {err, std::generic_category()};
  }
  if (!fs::is_directory(dir, ec)) return ec ? ec : std::make_error_code(std::errc::not_a_directory);
  return {};
}

// The first of <file>.corrupt, <file>.corrupt-2, ... that is free, so a file
// kept aside earlier is never replaced by a later one; past the last name
// the last is reused rather than keeping the game from starting clean.
fs::path asideName(const fs::path& file) {
  constexpr int kNames = 20;
  fs::path aside;
  for (int n = 1; n <= kNames; ++n) {
    aside = file;
    aside += n == 1 ? ".corrupt" : ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(aside, ec))) break;
  }
  return aside;
}

// Moves a file that is no store out of the way, keeping it for the player;
// one line on stderr says why, where it went and what happens now.
void setAside(StoreFiles& files, const fs::path& file, const std::string& why, std::string_view then) {
  const fs::path aside = asideName(file);
  std::string line = "stage::Store: " + printableName(file.string()) + ": " + why + "; ";
  if (files.rename(file.c_str(), aside.c_str()) == 0) {
    syncFolder(files, folderOf(file));
    line += "moved aside to " + printableName(aside.string());
  } else {
    line += "could not move it aside (" + storeErrorText(errno) + ")";
  }
  warnStore(line + "; " + std::string(then));
}

// The advisory lock on a store's folder, held from reading the file to the
// rename of the new one, so that two copies of the game never interleave a
// read and a write. Released when it goes out of scope. A folder that
// cannot be locked (a file system without locks, a folder that may not be
// listed) is saved in as it was before there were locks: refusing to save
// there would lose more than a rare overlap could.
class FolderLock {
 public:
  FolderLock(StoreFiles& files, const fs::path& dir)
      : fd_(files, files.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0)) {
    if (!fd_) return;
    while (files.flock(fd_.get(), LOCK_EX) != 0 && errno == EINTR) {
    }
  }

 private:
  UniqueFd fd_;  // closing it releases the lock
};

}  // namespace

std::shared_ptr<StoreFiles> systemStoreFiles() { return std::make_shared<SystemStoreFiles>(); }

Store Store::open(const fs::path& dir, std::string_view name, StoreLink link) {
  if (!link.files) link.files = systemStoreFiles();
  Store store(dir / fileName(name), std::move(link));
  StoreFiles& files = *store.link_.files;
  std::string content, why;
  switch (readFile(files, store.file_, content, why)) {
    case ReadResult::Missing: return store;
    case ReadResult::Read:
      if (auto values = parseStore(content, why)) {
        store.values_ = std::move(*values);
        return store;
      }
      break;
    case ReadResult::NotAFile:
    case ReadResult::TooBig: break;
    case ReadResult::Refused:
      // The file may well be whole; moving it or saving over it could lose
      // the player's progress for a fault that passes.
      store.keepsFile_ = true;
      store.openFailed_ = true;
      warnStore("stage::Store: " + printableName(store.file_.string()) + ": " + why +
                "; left as it is, and nothing is saved over it until the game starts again");
      return store;
  }
  store.openFailed_ = true;
  setAside(files, store.file_, why, "starting empty");
  return store;
}

bool Store::flush() {
  if (inMemory_) {
    // Said once where the folder was looked for; the listener hears of each.
    failing_ = true;
    if (link_.onFlush) link_.onFlush(false);
    return false;
  }
  StoreFiles& files = *link_.files;
  const fs::path dir = folderOf(file_);
  // One fixed temporary name: a flush cut short leaves at most one leftover,
  // which the next flush truncates and reuses; the folder's lock keeps two
  // copies of the game from writing it at once.
  fs::path temp = file_;
  temp += ".tmp";
  const std::string shown = printableName(file_.string());
  auto fail = [this, &shown](const std::string& what, int err) {
    return failed("stage::Store: cannot save " + shown + ": " + what + ": " + storeErrorText(err) +
                  "; the values stay in memory");
  };
  if (keepsFile_)
    return failed("stage::Store: not saving " + shown +
                  ": it could not be read, so saving would replace what it holds; the values stay in memory");

  if (std::error_code ec = makeFolder(files, dir))
    return fail("cannot create folder " + printableName(dir.string()), ec.value());
  const FolderLock lock(files, dir);

  // What another copy of the game saved since this one last read the file.
  constexpr std::string_view kSavedInItsPlace = "saving this copy's values in its place";
  StoreMap onDisk;
  std::string content, why;
  switch (readFile(files, file_, content, why)) {
    case ReadResult::Missing: break;
    case ReadResult::Read:
      if (auto values = parseStore(content, why)) onDisk = std::move(*values);
      else setAside(files, file_, why, kSavedInItsPlace);
      break;
    case ReadResult::TooBig: setAside(files, file_, why, kSavedInItsPlace); break;
    case ReadResult::NotAFile:
      // Put there since the store was opened; the rename could not replace it.
      return failed("stage::Store: cannot save " + shown + ": " + why +
                    " stands in its place; the values stay in memory");
    case ReadResult::Refused:
      // It may hold another copy's progress whole: never saved over.
      return failed("stage::Store: not saving " + shown + ": " + why +
                    ", so saving would replace what it holds; the values stay in memory");
  }
  StoreMap merged = mergedWith(onDisk);

  const std::string data = serializeStore(merged);
  UniqueFd fd(files, files.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd) {
    int err = errno;
    return fail("cannot create " + printableName(temp.string()), err);
  }
  auto failAndDrop = [&](const char* what) {
    int err = errno;
    files.unlink(temp.c_str());
    return fail(what, err);
  };
  if (!writeAll(files, fd.get(), data)) return failAndDrop("write failed");
  // The data must be on disk before the rename makes it the live file;
  // otherwise a power cut could leave the new name pointing at an empty file.
  if (files.fsync(fd.get()) != 0) return failAndDrop("fsync failed");
  if (fd.close() != 0) return failAndDrop("close failed");
  if (files.rename(temp.c_str(), file_.c_str()) != 0) return failAndDrop("rename failed");
  // The file now holds the merged values, whatever the sync below says.
  values_ = std::move(merged);
  // Without this the rename may not survive a power cut, and a caller that
  // then trusts the save (say, deletes an older slot) would lose data.
  if (int err = syncFolder(files, dir)) return fail("cannot sync folder " + printableName(dir.string()), err);
  return saved();
}

}  // namespace stage
