#include "shell/progress.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "stage/store.hpp"

namespace shell {

std::int64_t scoreFor(std::int64_t seconds) {
  if (seconds == 0) return 0;
  double score = (50000.0 / static_cast<double>(seconds)) * 100.0;
  return static_cast<std::int64_t>(std::trunc(score));
}

std::string formatMinutes(std::int64_t seconds) {
  auto twoDigits = [](std::int64_t v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
  };
  return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

std::string scoreKey(int level) { return "gameScore" + std::to_string(level); }
std::string timeKey(int level) { return "timeCount" + std::to_string(level); }

namespace {

// A count that is no finite number (a store resealed by hand) would compare
// false with every level and open none of them: it is passed over. Levels 1
// to 4 are open from the first run and there is no sixth, so any other count
// is taken as the nearest of 4 and 5.
std::optional<double> openLevelCount(const std::optional<stage::StoreValue>& v) {
  if (!v) return std::nullopt;
  double n = 0;
  if (auto* i = std::get_if<std::int64_t>(&*v)) n = static_cast<double>(*i);
  else if (auto* d = std::get_if<double>(&*v)) n = *d;
  else return std::nullopt;
  if (!std::isfinite(n)) return std::nullopt;
  return std::clamp(n, 4.0, static_cast<double>(kLevelCount));
}

// A whole number from 0 to kMaxStoredResult, as an integer or a number.
std::optional<std::int64_t> result(const std::optional<stage::StoreValue>& v) {
  if (!v) return std::nullopt;
  if (auto* i = std::get_if<std::int64_t>(&*v); i && *i >= 0 && *i <= kMaxStoredResult) return *i;
  if (auto* d = std::get_if<double>(&*v); d && *d >= 0 && *d <= kMaxStoredResult && std::trunc(*d) == *d)
    return static_cast<std::int64_t>(*d);
  return std::nullopt;
}

std::optional<stage::StoreValue> valueIn(const stage::StoreMap& map, std::string_view key) {
  auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

std::optional<double> storedCount(const stage::Store& store) { return openLevelCount(store.get(kSelectCnt)); }
std::optional<std::int64_t> storedScore(const stage::Store& store, int n) { return result(store.get(scoreKey(n))); }
// A time belongs to its score: one stored without it is not taken.
std::optional<std::int64_t> storedTime(const stage::Store& store, int n) {
  if (!storedScore(store, n)) return std::nullopt;
  return result(store.get(timeKey(n)));
}

}  // namespace

void mergeProgress(const stage::StoreMap& onDisk, stage::StoreMap& merged) {
  const auto diskCount = openLevelCount(valueIn(onDisk, kSelectCnt));
  const auto ownCount = openLevelCount(valueIn(merged, kSelectCnt));
  if (diskCount && (!ownCount || *diskCount > *ownCount)) merged.insert_or_assign(std::string(kSelectCnt), *diskCount);
  for (int n = 1; n <= kLevelCount; ++n) {
    if (!result(valueIn(onDisk, scoreKey(n)))) continue;
    // Saved first by the other copy: its score and its time stand together.
    merged.insert_or_assign(scoreKey(n), onDisk.find(scoreKey(n))->second);
    if (auto time = valueIn(onDisk, timeKey(n))) merged.insert_or_assign(timeKey(n), *time);
  }
}

void Progress::load(const stage::Store& store) {
  if (auto v = storedCount(store)) selectCnt = *v;
  refresh(store);
}

void Progress::unlockAndStore(stage::Store& store, int lev) {
  if (auto v = storedCount(store)) selectCnt = *v;
  if (selectCnt < lev + 1) selectCnt = lev + 1;
  store.set(std::string(kSelectCnt), selectCnt);
  storeResults(store);
  // Another copy of the game may have opened more meanwhile.
  if (auto v = storedCount(store); v && *v > selectCnt) selectCnt = *v;
}

void Progress::storeResults(stage::Store& store) {
  // A time belongs to its score: the time of a visit left unfinished is not
  // stored, or the later finish would pair the score of the whole time with
  // the part counted before. A time stored without its score (by an older
  // version) is not taken back either.
  std::array<std::optional<std::int64_t>, kLevelCount> storedTimes{};
  for (int n = 1; n <= kLevelCount; ++n) storedTimes[static_cast<std::size_t>(n - 1)] = storedTime(store, n);
  for (int n = 1; n <= kLevelCount; ++n) {
    if (score(n) <= 0) continue;
    if (auto stored = storedScore(store, n)) score(n) = *stored;
    store.set(scoreKey(n), score(n));
  }
  for (int n = 1; n <= kLevelCount; ++n) {
    if (score(n) <= 0 || time(n) <= 0) continue;
    if (auto stored = storedTimes[static_cast<std::size_t>(n - 1)]) time(n) = *stored;
    store.set(timeKey(n), time(n));
  }
  store.flush();
  // What another copy of the game stored first for the same levels is what
  // the store holds now: it wins in memory too.
  for (int n = 1; n <= kLevelCount; ++n) {
    if (score(n) <= 0) continue;
    if (auto stored = storedScore(store, n)) score(n) = *stored;
    if (auto stored = storedTime(store, n)) time(n) = *stored;
  }
}

void Progress::refresh(const stage::Store& store) {
  for (int n = 1; n <= kLevelCount; ++n)
    if (auto v = storedScore(store, n)) score(n) = *v;
  for (int n = 1; n <= kLevelCount; ++n)
    if (auto v = storedTime(store, n)) time(n) = *v;
}

std::int64_t Progress::totalScore() const { return std::accumulate(gameScore.begin(), gameScore.end(), std::int64_t{0}); }
std::int64_t Progress::totalTime() const { return std::accumulate(timeCount.begin(), timeCount.end(), std::int64_t{0}); }

}  // namespace shell
