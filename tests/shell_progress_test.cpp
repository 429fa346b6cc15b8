// Scores, the time format and the rule that the first stored result wins.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>

#include "shell/progress.hpp"
#include "stage/store.hpp"

namespace {

using shell::Progress;

// A count of 0 has to be handled apart, since there is nothing to divide by. The loop uses
// ASSERT_EQ so that a wrong formula stops at the first bad count instead of reporting up to 200000
// failures.
TEST(ShellScore, EqualsFiveMillionOverTheCountRoundedDown) {
  EXPECT_EQ(shell::scoreFor(0), 0);
  // The double computation must agree with exact integer division for every
  // count a player can reach, rounding errors included.
  for (std::int64_t t = 1; t <= 200000; ++t) ASSERT_EQ(shell::scoreFor(t), 5000000 / t) << "after " << t << " s";
}

// Minutes are padded to two digits but never carried into hours: 425 s is 7 * 60 + 5 and shows
// "07:05", while 6061 s is 101 * 60 + 1 and shows "101:01".
TEST(ShellScore, TimeFormat) {
  struct Case {
    std::int64_t seconds;
    const char* shown;
  } cases[] = {{0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {425, "07:05"},
               {3599, "59:59"}, {3600, "60:00"}, {6000, "100:00"}, {6061, "101:01"}};
  for (auto& c : cases) EXPECT_EQ(shell::formatMinutes(c.seconds), c.shown) << c.seconds;
}

// Gives each test a store directory of its own. The tests keep results in a Progress, write them
// through one Store and check them through a second one opened on the same directory.
class ShellProgressStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time apart. Clearing the
    // directory first matters because a process id can come round again after a run that never
    // reached TearDown.
    dir_ = std::filesystem::temp_directory_path() /
           ("shell-progress-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Reads the directory anew, so a check on the returned store sees what has reached the disk and
  // not what another Store object still holds in memory.
  stage::Store reopen() const { return stage::Store::open(dir_, "Ruzid"); }

  // Plays level `lev` for `seconds` more and finishes it as its exit does.
  static void finish(Progress& p, stage::Store& store, int lev, std::int64_t seconds) {
    // Time is added, not set, so a repeated visit counts on from the earlier one. The score must
    // be computed from the whole time before unlockAndStore, which may then replace both with the
    // stored result.
    p.time(lev) += seconds;
    p.score(lev) = shell::scoreFor(p.time(lev));
    p.unlockAndStore(store, lev);
  }

  std::filesystem::path dir_;
};

TEST_F(ShellProgressStore, FirstFinishIsStoredAndALaterOneIsReplacedByIt) {
  auto store = reopen();
  Progress p;
  finish(p, store, 2, 300);
  auto disk = reopen();
  EXPECT_EQ(disk.getInt("gameScore2"), 16666);
  EXPECT_EQ(disk.getInt("timeCount2"), 300);
  EXPECT_EQ(disk.getNumber("selectCnt"), 4.0);

  // The second finish counts on to 500 s, then the stored result comes back.
  finish(p, store, 2, 200);
  // In memory the second finish had reached 500 s and a score of 10000. unlockAndStore puts the
  // stored pair back, so that memory and disk agree again.
  EXPECT_EQ(p.score(2), 16666);
  EXPECT_EQ(p.time(2), 300);
  disk = reopen();
  EXPECT_EQ(disk.getInt("gameScore2"), 16666);
  EXPECT_EQ(disk.getInt("timeCount2"), 300);
}

TEST_F(ShellProgressStore, UnlockCountRisesAfterLevelFourAndNeverFalls) {
  auto store = reopen();
  Progress p;
  finish(p, store, 4, 90);
  EXPECT_EQ(p.selectCnt, 5);
  finish(p, store, 1, 40);
  EXPECT_EQ(p.selectCnt, 5);
  // The later finish of level 1 writes the count too, and must not put a 4 over the 5.
  EXPECT_EQ(reopen().getNumber("selectCnt"), 5.0);

  // A count stored by an earlier run wins over a smaller one in memory.
  Progress fresh;
  // This Progress was never loaded and starts at 4, so the 5 can only come from unlockAndStore
  // reading the store itself.
  finish(fresh, store, 2, 10);
  EXPECT_EQ(fresh.selectCnt, 5);
}

TEST_F(ShellProgressStore, ACountThatIsNoFiniteNumberOpensTheFirstFourLevelsAndCanRise) {
  // NaN compares false with every bound, so a plain range check may let it through. The directory
  // is not cleared between the rounds: the second starts with level 4 already stored and only the
  // count spoiled again.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    auto store = reopen();
    store.set("selectCnt", bad);
    ASSERT_TRUE(store.flush());
    Progress p;
    p.load(reopen());
    EXPECT_EQ(p.selectCnt, 4) << bad;
    finish(p, store, 4, 90);
    EXPECT_EQ(p.selectCnt, 5) << bad;
    EXPECT_EQ(reopen().getNumber("selectCnt"), 5.0) << bad;
  }
}

TEST_F(ShellProgressStore, AnUnfinishedVisitKeepsItsTimeInMemoryUntilTheLevelIsFinished) {
  auto store = reopen();
  Progress p;
  // Time without a score is what marks a level as begun but not finished; finishing another level
  // must not write it out.
  p.time(3) = 50;  // left level 3 through the options panel
  finish(p, store, 1, 120);
  auto disk = reopen();
  EXPECT_FALSE(disk.has("timeCount3"));
  EXPECT_FALSE(disk.has("gameScore3"));
  EXPECT_EQ(disk.getInt("timeCount1"), 120);
  EXPECT_EQ(p.time(3), 50);

  // The finish counts on from the earlier visit: score and time of the whole.
  finish(p, store, 3, 70);
  disk = reopen();
  EXPECT_EQ(disk.getInt("timeCount3"), 120);
  EXPECT_EQ(disk.getInt("gameScore3"), shell::scoreFor(120));
  // Level 1 with 120 s and level 3 with 50 + 70 = 120 s.
  EXPECT_EQ(p.totalTime(), 240);
}

TEST_F(ShellProgressStore, ATimeStoredWithoutItsScoreIsNeitherLoadedNorKept) {
  {
    auto store = reopen();
    store.set("timeCount3", std::int64_t{50});  // left by an older version
    store.flush();
  }
  auto store = reopen();
  Progress p;
  p.load(store);
  EXPECT_EQ(p.time(3), 0);
  finish(p, store, 3, 200);
  // Had the lone 50 s been taken over, this would be 250 s and the score 20000 instead of 25000.
  EXPECT_EQ(p.time(3), 200);
  EXPECT_EQ(reopen().getInt("timeCount3"), 200);
  EXPECT_EQ(reopen().getInt("gameScore3"), shell::scoreFor(200));
}

// storeResults follows the same rule that the first result wins, but unlike unlockAndStore it does
// not write the count of open levels.
TEST_F(ShellProgressStore, StoreResultsKeepsStoredValuesAndLeavesTheUnlockCount) {
  auto store = reopen();
  Progress p;
  p.time(5) = 250;
  p.score(5) = shell::scoreFor(250);
  p.storeResults(store);
  auto disk = reopen();
  EXPECT_EQ(disk.getInt("gameScore5"), 20000);
  EXPECT_EQ(disk.getInt("timeCount5"), 250);
  EXPECT_FALSE(disk.has("selectCnt"));

  p.time(5) = 400;
  p.score(5) = shell::scoreFor(400);
  p.storeResults(store);
  // 400 s would score 12500; the stored 20000 comes back into memory instead.
  EXPECT_EQ(p.score(5), 20000);
  EXPECT_EQ(reopen().getInt("timeCount5"), 250);
}

TEST_F(ShellProgressStore, LoadAndRefreshTakeOnlyWhatIsStored) {
  {
    auto store = reopen();
    store.set("selectCnt", 5.0);
    store.set("gameScore1", std::int64_t{1000});
    store.set("timeCount1", std::int64_t{5000});
    store.flush();
  }
  auto store = reopen();
  Progress p;
  p.load(store);
  EXPECT_EQ(p.selectCnt, 5);
  EXPECT_EQ(p.score(1), 1000);
  EXPECT_EQ(p.time(1), 5000);
  EXPECT_EQ(p.time(2), 0);

  // The score screen's replay reload: a time never stored stays in memory.
  p.score(1) = 7;
  p.time(4) = 33;
  p.refresh(store);
  // The stored score replaces the 7 in memory, whereas level 4 has nothing stored and keeps its 33
  // s. The total time is therefore 5000 + 33.
  EXPECT_EQ(p.score(1), 1000);
  EXPECT_EQ(p.time(4), 33);
  EXPECT_EQ(p.totalTime(), 5033);
  EXPECT_EQ(p.totalScore(), 1000);
}

TEST_F(ShellProgressStore, MissingStoreLeavesTheFirstRunValues) {
  auto store = reopen();
  Progress p;
  p.load(store);
  EXPECT_EQ(p.selectCnt, 4);
  EXPECT_EQ(p.totalScore(), 0);
  EXPECT_EQ(p.totalTime(), 0);
}

// The count is held between 4 and 5, and a fraction such as 3.5 ends at 4. The value 1e300 fits no
// integer type, so it has to be bounded before any conversion to one.
TEST_F(ShellProgressStore, AnOpenLevelCountNoPlayGivesCountsAsTheNearestOneAPlayGives) {
  const struct {
    double stored, taken;
  } cases[] = {{0, 4}, {-1e300, 4}, {1, 4}, {3.5, 4}, {4, 4}, {5, 5}, {6, 5}, {1e300, 5}};
  for (const auto& c : cases) {
    {
      auto store = reopen();
      store.set("selectCnt", c.stored);
      ASSERT_TRUE(store.flush());
    }
    auto store = reopen();
    Progress p;
    p.load(store);
    EXPECT_EQ(p.selectCnt, c.taken) << c.stored;
    // Finishing a level takes the stored count the same way.
    Progress fresh;
    finish(fresh, store, 1, 30);
    EXPECT_EQ(fresh.selectCnt, c.taken) << c.stored;
  }
}

// Both bounds are inclusive: 0 to 1,000,000,000 for a time, and the same upper limit for a score.
// A time loads only beside a score that loads, so -1 / 300 gives neither, while 16666 / -1 gives
// the score and leaves the time at 0.
TEST_F(ShellProgressStore, ScoresAndTimesNoPlayReachesAreNotLoadedAndTheTotalsCannotOverflow) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kBound = 1'000'000'000;
  const struct {
    std::int64_t score, time;
    bool scoreLoads, timeLoads;
  } cases[] = {
      {16666, 300, true, true},     {kBound, kBound, true, true},   {-1, 300, false, false},
      {kBound + 1, 300, false, false}, {16666, -1, true, false},    {16666, kBound + 1, true, false},
      {kMax, kMax, false, false},   {std::numeric_limits<std::int64_t>::min(), 5, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + " / " + std::to_string(c.time));
    {
      auto store = reopen();
      // All five levels get the same pair, so level 3 can speak for each and the totals must be
      // five times its values. At the bound that is 5,000,000,000, far inside 64 bits.
      for (int n = 1; n <= 5; ++n) {
        store.set(shell::scoreKey(n), c.score);
        store.set(shell::timeKey(n), c.time);
      }
      ASSERT_TRUE(store.flush());
    }
    auto store = reopen();
    Progress p;
    p.load(store);
    EXPECT_EQ(p.score(3), c.scoreLoads ? c.score : 0);
    EXPECT_EQ(p.time(3), c.scoreLoads && c.timeLoads ? c.time : 0);
    EXPECT_EQ(p.totalScore(), 5 * p.score(3));
    EXPECT_EQ(p.totalTime(), 5 * p.time(3));

    // A finish keeps a stored result only when it could be loaded.
    Progress player;
    finish(player, store, 2, 40);
    // A loadable stored score wins over the new one. Otherwise the result just played stands: 40
    // s, which scores 125000.
    EXPECT_EQ(player.score(2), c.scoreLoads ? c.score : shell::scoreFor(40));
    // Only the range is checked, because the time left after a finish depends on which half of the
    // stored pair was usable.
    EXPECT_GE(player.time(2), 0);
    EXPECT_LE(player.time(2), kBound);
    // The score screen's reload the same.
    player.score(4) = 7;
    player.refresh(store);
    // A stored score out of range leaves the 7 in memory untouched; refresh does not reset it to
    // 0.
    EXPECT_EQ(player.score(4), c.scoreLoads ? c.score : 7);
  }
}

}  // namespace
