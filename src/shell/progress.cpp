#include "shell/progress.hpp"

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

// A stored count that is no finite number (a store resealed by hand) would
// compare false with every level and open none of them; it is passed over.
std::optional<double> storedSelectCnt(const stage::Store& store) {
  auto v = store.getNumber("selectCnt");
  if (v && !std::isfinite(*v)) return std::nullopt;
  return v;
}

}  // namespace

void Progress::load(const stage::Store& store) {
  if (auto v = storedSelectCnt(store)) selectCnt = *v;
  refresh(store);
}

void Progress::unlockAndStore(stage::Store& store, int lev) {
  if (auto v = storedSelectCnt(store)) selectCnt = *v;
  if (selectCnt < lev + 1) selectCnt = lev + 1;
  store.set("selectCnt", selectCnt);
  storeResults(store);
}

void Progress::storeResults(stage::Store& store) {
  // A time belongs to its score: the time of a visit left unfinished is not
  // stored, or the later finish would pair the score of the whole time with
  // the part counted before. A time stored without its score (by an older
  // version) is not taken back either.
  std::array<bool, kLevelCount> scoreWasStored{};
  for (int n = 1; n <= kLevelCount; ++n) scoreWasStored[static_cast<std::size_t>(n - 1)] = store.has(scoreKey(n));
  for (int n = 1; n <= kLevelCount; ++n) {
    if (score(n) <= 0) continue;
    if (auto stored = store.getInt(scoreKey(n))) score(n) = *stored;
    store.set(scoreKey(n), score(n));
  }
  for (int n = 1; n <= kLevelCount; ++n) {
    if (score(n) <= 0 || time(n) <= 0) continue;
    if (auto stored = store.getInt(timeKey(n)); stored && scoreWasStored[static_cast<std::size_t>(n - 1)])
      time(n) = *stored;
    store.set(timeKey(n), time(n));
  }
  store.flush();
}

void Progress::refresh(const stage::Store& store) {
  for (int n = 1; n <= kLevelCount; ++n)
    if (auto v = store.getInt(scoreKey(n))) score(n) = *v;
  for (int n = 1; n <= kLevelCount; ++n)
    if (auto v = store.getInt(timeKey(n)); v && store.has(scoreKey(n))) time(n) = *v;
}

std::int64_t Progress::totalScore() const { return std::accumulate(gameScore.begin(), gameScore.end(), std::int64_t{0}); }
std::int64_t Progress::totalTime() const { return std::accumulate(timeCount.begin(), timeCount.end(), std::int64_t{0}); }

}  // namespace shell
