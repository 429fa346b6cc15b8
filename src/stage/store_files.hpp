#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <memory>

namespace stage {

// The few file calls a store makes, so that a test can make the disk fill up
// at a chosen write, or a file refuse to be read, without privileges. Each
// does what the POSIX call of the same name does (flock: the BSD call that
// Linux has), errno included.
class StoreFiles {
 public:
  virtual ~StoreFiles() = default;
  virtual int open(const char* path, int flags, mode_t mode) = 0;
  virtual int fstat(int fd, struct stat* st) = 0;
  virtual ssize_t read(int fd, void* buf, std::size_t n) = 0;
  virtual ssize_t write(int fd, const void* buf, std::size_t n) = 0;
  virtual int fsync(int fd) = 0;
  virtual int close(int fd) = 0;
  virtual int rename(const char* from, const char* to) = 0;
  virtual int unlink(const char* path) = 0;
  virtual int mkdir(const char* path, mode_t mode) = 0;
  virtual int flock(int fd, int operation) = 0;
};

// The real calls.
std::shared_ptr<StoreFiles> systemStoreFiles();

}  // namespace stage
