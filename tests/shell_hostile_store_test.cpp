// A store sealed by hand with values that no play can produce: the game
// passes them over, opens the levels of a first run and never overflows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>

#include "shell_fixture.hpp"
#include "stage/store.hpp"
#include "temp_dir.hpp"

namespace {

using namespace shell_testing;
using shell::scoreKey;
using shell::timeKey;
using stage::Store;
using testing_support::TempDir;

// Adding two numbers of this size, or one more second to a time this large, overflows a signed
// integer, which is undefined behaviour in C++.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Returns void because ASSERT_TRUE needs that. A failed flush marks the test as failed but ends
// only this helper, so the test itself runs on. The store is a local and is gone before a GameRun
// opens the same directory.
void seal(const std::filesystem::path& dir, const std::function<void(Store&)>& fill) {
  Store store = Store::open(dir, "Ruzid");
  fill(store);
  ASSERT_TRUE(store.flush());
}

TEST(ShellHostileStore, ResultsAndCountsOutOfRangeArePassedOverAndTheClockCountsOn) {
  TempDir tmp;
  seal(tmp.path(), [](Store& s) {
    s.set("selectCnt", 0.0);
    for (int n = 1; n <= 5; ++n) {
      s.set(scoreKey(n), kMax - n);
      s.set(timeKey(n), kMax);
    }
  });
  GameRun run(tmp.path());
  run.toMenu();
  EXPECT_EQ(run.get("@shell.selectCnt"), "4");
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(run.get("@shell.gameScore" + std::to_string(n)), "0") << n;
    EXPECT_EQ(run.get("@shell.timeCount" + std::to_string(n)), "0") << n;
  }
  // Level 1 is played on top of its rejected time. The 20 ms of enterLevel and these 2500 ms hold
  // two whole seconds, so counting from 0 gives 2.
  run.enterLevel(1);
  run.wait(2500);
  EXPECT_EQ(run.get("@shell.timeCount1"), "2");
  run.finishLevel(1);
  // Frame 2 shows an open level and frame 1 a closed one. With the count at 4, finishing level 1
  // must not open level 5.
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(run.get("coml/comlevel/levl" + std::to_string(n) + ".frame"), "2") << n;
  EXPECT_EQ(run.get("coml/comlevel/levl5.frame"), "1");
  run.reachEscape();
  run.run("tap adverts/rating/later_btn");
  run.run("tap nextbtnn");
  ASSERT_EQ(run.screen(), "scorepage");
  const std::int64_t total = std::stoll(run.get("@shell.overallScore"));
  // Level 1 took 2 s, level 4 took 3 s and level 5 took 2 s, so the sum is 2500000 + 1666666 +
  // 2500000 = 6666666. Levels 2 and 3 were not played and add nothing, because their stored scores
  // were dropped.
  EXPECT_EQ(total, shell::scoreFor(2) + shell::scoreFor(3) + shell::scoreFor(2));
}

// Index, name and flag frame count only as a set: each case spoils one of the three, and the game
// must then fall back to English for all of them, not mix good values with defaults.
TEST(ShellHostileStore, AStoredLanguageThatIsNoneOfTheTwentyTwoIsPassedOverAtOnce) {
  struct Case {
    const char* what;
    std::function<void(Store&)> fill;
  } cases[] = {
      {"a name of a megabyte",
       [](Store& s) {
         s.set("strloc", std::int64_t{7});
         s.set("loc1", std::string(std::size_t{1} << 20, 'x'));
         s.set("loc2", std::int64_t{7});
       }},
      {"a name that is no language's",
       [](Store& s) {
         s.set("strloc", std::int64_t{7});
         s.set("loc1", std::string("klingon"));
         s.set("loc2", std::int64_t{7});
       }},
      {"a flag frame past the last",
       [](Store& s) {
         s.set("strloc", std::int64_t{7});
         s.set("loc1", std::string("日本語"));
         s.set("loc2", std::int64_t{99999});
       }},
      {"an index past the last",
       [](Store& s) {
         s.set("strloc", std::int64_t{23});
         s.set("loc1", std::string("日本語"));
         s.set("loc2", std::int64_t{7});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir tmp;
    seal(tmp.path(), c.fill);
    const auto start = std::chrono::steady_clock::now();
    GameRun run(tmp.path());
    run.toMenu();
    // This is real time, while the 5000 ms that toMenu waits are advanced on the game's own clock.
    // The limit therefore covers only the work of starting up, the megabyte name included.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(run.get("@shell.strloc"), "1");
    // Shown cut short: a failure must not print a megabyte.
    const std::string shown = run.get("combobox/txt.text");
    EXPECT_TRUE(shown == "english") << shown.substr(0, 40);
    EXPECT_EQ(run.get("combobox/flag.label"), "en");
    EXPECT_EQ(run.get("play_btn/txt.text"), caption(1, "IDS_TR_PLAY="));
  }
}

// The counterpart of the cases above: the values they leave unspoiled are accepted here when they
// come together, so the rejections there are due to the one bad value.
TEST(ShellHostileStore, AStoredLanguageOfTheTwentyTwoIsTakenWhole) {
  TempDir tmp;
  seal(tmp.path(), [](Store& s) {
    s.set("strloc", std::int64_t{7});
    s.set("loc1", std::string("日本語"));
    s.set("loc2", std::int64_t{7});
  });
  GameRun run(tmp.path());
  run.toMenu();
  EXPECT_EQ(run.get("@shell.strloc"), "7");
  EXPECT_EQ(run.get("combobox/txt.text"), "日本語");
  EXPECT_EQ(run.get("combobox/flag.label"), "jb");
  EXPECT_EQ(run.get("play_btn/txt.text"), caption(7, "IDS_TR_PLAY="));
}

}  // namespace
