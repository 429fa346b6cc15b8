#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "stage/store_format.hpp"

namespace platform::monkey {

// What the saved progress must keep whatever the player does, checked on the
// files themselves: every store file checks out and every value in the
// progress store parses as what it is, the count of open levels never
// falls, a score once stored is never replaced or lost, and a stored time
// belongs to a level that has a stored score.
class StoreWatch {
 public:
  explicit StoreWatch(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {}

  // The first rule broken since the last call, or "".
  std::string check();

 private:
  std::string checkProgress(const stage::StoreMap& values);

  std::filesystem::path dir_;
  double unlocked_ = 0;
  std::map<std::string, std::int64_t> scores_;
};

}  // namespace platform::monkey
