#pragma once
#include <stdexcept>
#include <string>

namespace stage {

// A broken asset: names the file and line so an artist can go straight to it.
class AssetError : public std::runtime_error {
 public:
  AssetError(std::string file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
        file_(std::move(file)), line_(line) {}
  const std::string& file() const { return file_; }
  int line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

}  // namespace stage
