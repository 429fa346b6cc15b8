#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

// A folder of this fuzzing process's own under the temporary folder, gone
// when the process ends (libFuzzer leaves through exit()).
class TempFolder {
 public:
  explicit TempFolder(const std::string& stem)
      : path_(std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
