#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "stage/store.hpp"

namespace shell {

constexpr int kLevelCount = 5;
// The store the progress lives in, and its key of the count of open levels.
constexpr std::string_view kProgressStore = "Ruzid";
constexpr std::string_view kSelectCnt = "selectCnt";
// No play gives a score or a time beyond this (the best score is 5,000,000;
// 10^9 seconds are over thirty years): a stored value past it, or below 0, is
// not loaded, so the totals of five can never overflow.
constexpr std::int64_t kMaxStoredResult = 1'000'000'000;

// Score of a level finished after `seconds` counted: the whole part of
// (50000 / seconds) * 100 in double precision; 0 seconds score 0.
std::int64_t scoreFor(std::int64_t seconds);

// "MM:SS", each part at least two digits; minutes are not capped (100:00).
std::string formatMinutes(std::int64_t seconds);

// The player's progress as the shell keeps it in memory, and its exchange
// with the store "Ruzid". The first value stored for a level wins: a later
// result is replaced by the stored one, so a score can never be improved by
// replaying. Values no play can produce are passed over: a stored open-level
// count counts as 4 below 4 and as 5 above 5, and a score or time outside 0
// to kMaxStoredResult is not taken.
struct Progress {
  double selectCnt = 4;  // levels 1 to this count are open
  std::array<std::int64_t, kLevelCount> gameScore{};
  std::array<std::int64_t, kLevelCount> timeCount{};

  // Levels are numbered 1 to 5.
  std::int64_t& score(int level) { return gameScore[static_cast<std::size_t>(level - 1)]; }
  std::int64_t& time(int level) { return timeCount[static_cast<std::size_t>(level - 1)]; }
  std::int64_t score(int level) const { return gameScore[static_cast<std::size_t>(level - 1)]; }
  std::int64_t time(int level) const { return timeCount[static_cast<std::size_t>(level - 1)]; }

  // Start-up: every key present replaces its field.
  void load(const stage::Store& store);
  // incFunc after level `lev`: the unlock count rises to lev + 1 and never
  // falls, then storeResults.
  void unlockAndStore(stage::Store& store, int lev);
  // Scores and times of all levels that have one go to the store (the stored
  // value wins where there is one), then the store is flushed.
  void storeResults(stage::Store& store);
  // final_refresh: the stored scores and times replace the fields.
  void refresh(const stage::Store& store);

  std::int64_t totalScore() const;
  std::int64_t totalTime() const;
};

std::string scoreKey(int level);  // "gameScore3"
std::string timeKey(int level);   // "timeCount3"

// The store's merge rules for progress that another copy of the game saved
// meanwhile: a stored score and its time are never replaced, the open-level
// count only rises; everything else follows the store's own rule (the
// language chosen last wins, keys this game does not know are kept).
void mergeProgress(const stage::StoreMap& onDisk, stage::StoreMap& merged);

}  // namespace shell
