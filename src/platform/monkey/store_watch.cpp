/*
 * Reads the store files of a data folder back from disk and holds them against what earlier calls
 * saw. check() parses each file and passes the progress store on to checkProgress(), which
 * remembers the highest count of open levels and the first score seen for each level. A broken
 * rule comes back as a sentence and an empty string means none was found, so one object has to
 * live through the whole series of checks.
 */
#include "platform/monkey/store_watch.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

#include "shell/progress.hpp"

namespace platform::monkey {
namespace {

bool readWhole(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = std::move(s).str();
  return true;
}

}  // namespace

std::string StoreWatch::check() {
  std::error_code ec;
  // A folder that does not exist counts as nothing to check, not as a fault.
  if (!std::filesystem::is_directory(dir_, ec)) return {};
  for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
    if (entry.path().extension() != ".store" || !entry.is_regular_file(ec)) continue;
    std::string text, why;
    // A file that vanished between the listing and the read was replaced
    // by a flush in between; the next step sees the new one.
    if (!readWhole(entry.path(), text)) continue;
    auto values = stage::parseStore(text, why);
    if (!values) return entry.path().filename().string() + " does not check out: " + why;
    if (entry.path().filename() == stage::Store::fileName(shell::kProgressStore))
      if (auto e = checkProgress(*values); !e.empty()) return e;
  }
  return {};
}

std::string StoreWatch::checkProgress(const stage::StoreMap& values) {
  auto number = [&](const std::string& key) -> std::optional<double> {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (auto* i = std::get_if<std::int64_t>(&it->second)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&it->second)) return *d;
    // NaN stands for a value that is there but is no number; nullopt is kept for a missing key.
    return std::nan("");
  };
  // Answers "" for a good count, "absent" for a missing key, otherwise the fault. 3 and 3.0 pass,
  // -1 and 2.5 do not; `out` is written only on success.
  auto whole = [&](const std::string& key, std::int64_t& out) -> std::string {
    auto v = number(key);
    if (!v) return "absent";
    if (std::isnan(*v) || *v < 0 || std::trunc(*v) != *v) return key + " is not a whole count";
    out = static_cast<std::int64_t>(*v);
    return {};
  };
  if (auto open = number(std::string(shell::kSelectCnt))) {
    if (std::isnan(*open)) return std::string(shell::kSelectCnt) + " is not a number";
    if (*open < unlocked_) return "the open levels fell from " + std::to_string(unlocked_) + " to " + std::to_string(*open);
    unlocked_ = *open;
  } else if (unlocked_ > 0) {
    // A missing count is a fault only after one above 0 was seen, so a new player's store passes.
    return std::string(shell::kSelectCnt) + " was lost";
  }
  for (int n = 1; n <= shell::kLevelCount; ++n) {
    std::string scoreKey = shell::scoreKey(n), timeKey = shell::timeKey(n);
    std::int64_t score = 0, time = 0;
    auto scoreState = whole(scoreKey, score), timeState = whole(timeKey, time);
    if (!scoreState.empty() && scoreState != "absent") return scoreState;
    if (!timeState.empty() && timeState != "absent") return timeState;
    auto known = scores_.find(scoreKey);
    if (scoreState == "absent") {
      if (known != scores_.end()) return scoreKey + " was lost (it was " + std::to_string(known->second) + ")";
      // The score is absent here, so an empty timeState means a valid time with no score to belong
      // to.
      if (timeState.empty()) return timeKey + " is stored without " + scoreKey;
      continue;
    }
    // The first sighting sets the baseline; after that even a higher score is reported.
    if (known == scores_.end()) scores_.emplace(scoreKey, score);
    else if (known->second != score)
      return scoreKey + " was replaced: " + std::to_string(known->second) + " became " + std::to_string(score);
  }
  return {};
}

}  // namespace platform::monkey
