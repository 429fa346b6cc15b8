#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "stage/store.hpp"
#include "stage/store_format.hpp"

// Stores kept as files: written whole to a temporary file, synced, then
// renamed over the old one.

namespace stage {
namespace {

namespace fs = std::filesystem;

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

enum class ReadResult { Missing, Read, Failed };

ReadResult readFile(const fs::path& file, std::string& out, std::string& why) {
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    // ENOTDIR: the folder itself is missing because a file stands in its place.
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
    why = "cannot open: " + storeErrorText(errno);
    return ReadResult::Failed;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    why = "cannot stat: " + storeErrorText(errno);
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
      why = "cannot read: " + storeErrorText(errno);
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
      if (auto values = parseStore(content, why)) {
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
    line += "could not move it aside (" + storeErrorText(errno) + ")";
  }
  warnStore(line + "; starting empty");
  return store;
}

bool Store::flush() {
  const fs::path dir = folderOf(file_);
  // One fixed temporary name: a flush cut short leaves at most one leftover,
  // which the next flush truncates and reuses. That relies on one game at a
  // time owning a save folder, as it does.
  fs::path temp = file_;
  temp += ".tmp";
  auto fail = [this](const std::string& what, int err) {
    warnStore("stage::Store: cannot save " + file_.string() + ": " + what + ": " + storeErrorText(err) +
         "; the values stay in memory");
    return false;
  };

  if (std::error_code ec = makeFolder(dir)) return fail("cannot create folder " + dir.string(), ec.value());

  const std::string data = serializeStore(values_);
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
}  // namespace stage
