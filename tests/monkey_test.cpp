// The monkey itself: it must report the faults it meets, keep the rules of
// the saved progress, and replay the same run from the same seed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "levels/level_list.hpp"
#include "platform/monkey/coverage.hpp"
#include "platform/monkey/monkey.hpp"
#include "platform/monkey/store_watch.hpp"
#include "shell/shell_game.hpp"
#include "stage/runtime.hpp"
#include "stage/store.hpp"

#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// An output stream creates no folders, so the parents are made first. The stream is a temporary,
// so the text is flushed and the file closed when the line ends.
void writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A game that quits 100 ms after it starts, so the monkey starts it again
// and reads the clip library again; `Break` spoils the asset folder in
// between, as a folder being rebuilt under a long run would.
template <void (*Break)(const fs::path& assets)>
class QuittingGame : public stage::Game {
 public:
  // The clip and the exit timer are in place before Break runs, so what Break does to the folder
  // is met when the library is read for the next start, not in this one.
  void start(stage::Runtime& rt) override {
    main_ = std::make_shared<stage::Clip>();
    main_->setName("main");
    rt.stage().root()->addChild(main_);
    rt.clock().setTimeout(100, [&rt] { rt.requestExit(); });
    Break(rt.options().assetDir);
  }
  stage::AutomationHooks hooks() override {
    stage::AutomationHooks h;
    h.mainClip = [this]() -> stage::ClipPtr { return main_; };
    return h;
  }
  std::vector<stage::AssetNeed> assetNeeds() const override { return {}; }

 private:
  stage::ClipPtr main_;
};

void keepAssets(const fs::path&) {}
// The picture is named on the second line of this text, which is where the "late.clips:2" in the
// expected message comes from; a line put before it would change that number.
void addBrokenClipFile(const fs::path& assets) {
  writeFile(assets / "clips" / "late.clips", "symbol late\n  graphic no-such-picture.svg\nend\n");
}
void removeClipFolder(const fs::path& assets) { fs::remove_all(assets / "clips"); }

template <void (*Break)(const fs::path&)>
std::unique_ptr<stage::Game> makeQuitting() {
  return std::make_unique<QuittingGame<Break>>();
}

struct RestartCase {
  const char* name;
  stage::GameMaker make;
  int exitCode;
  const char* says;
};

TEST(MonkeyRestart, AFailedReloadEndsTheRunWithItsFileAndLine) {
  // The first case is the control: the same quitting game restarts over untouched folders and ends
  // with 0, so a 1 in the other cases comes from what Break did.
  const RestartCase cases[] = {
      {"assets kept", makeQuitting<keepAssets>, 0, "400 steps clean"},
      {"a broken clip file", makeQuitting<addBrokenClipFile>, 1, "late.clips:2: no art file 'no-such-picture.svg'"},
      {"the clip folder gone", makeQuitting<removeClipFolder>, 1, "no clip folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // Both folders exist, though empty, before the run, so the missing clip folder is met at a
    // restart rather than at the first load.
    fs::create_directories(dir.path() / "assets" / "clips");
    fs::create_directories(dir.path() / "assets" / "art");
    platform::LaunchOptions launch;
    launch.assetDir = dir.path() / "assets";
    launch.dataDir = dir.path() / "data";
    launch.seed = 5;
    platform::monkey::Options options;
    options.steps = 400;
    std::ostringstream out;
    EXPECT_EQ(platform::monkey::run(launch, c.make, options, out), c.exitCode);
    EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
    if (c.exitCode != 0) {
      EXPECT_EQ(out.str().find("clean"), std::string::npos) << out.str();
    }
  }
}

// ---------------------------------------------------------------- the store

using Values = std::vector<std::pair<std::string, stage::StoreValue>>;

void saveProgress(const fs::path& dir, const Values& values) {
  // The old file goes first, so a key left out of the values is also absent from the new file. The
  // cases in which a count or a score is lost depend on that.
  fs::remove(dir / "Ruzid.store");
  auto store = stage::Store::open(dir, "Ruzid");
  for (const auto& [key, value] : values) store.set(key, value);
  // ASSERT leaves only this function: after a failed flush the caller goes on, with the failure
  // recorded.
  ASSERT_TRUE(store.flush());
}

struct WatchCase {
  const char* name;
  std::vector<Values> saves;  // one after the other
  const char* broken;         // what the last check says, "" for nothing
};

TEST(MonkeyStoreWatch, SeesEveryBrokenRuleOfTheProgress) {
  using V = stage::StoreValue;
  // The integer type is spelled out because it is part of the rule: a score of 2.5 is refused,
  // while selectCnt may be a double.
  const Values start = {{"selectCnt", V{4.0}}, {"gameScore1", V{std::int64_t{2500}}}, {"timeCount1", V{std::int64_t{20}}}};
  const WatchCase cases[] = {
      {"progress that only grows",
       {start, {{"selectCnt", V{5.0}}, {"gameScore1", V{std::int64_t{2500}}}, {"timeCount1", V{std::int64_t{20}}},
                {"gameScore2", V{std::int64_t{900}}}, {"timeCount2", V{std::int64_t{55}}}}},
       ""},
      {"the open levels fall", {start, {{"selectCnt", V{3.0}}, {"gameScore1", V{std::int64_t{2500}}}}}, "fell from"},
      {"the count of open levels lost", {start, {{"gameScore1", V{std::int64_t{2500}}}}}, "selectCnt was lost"},
      {"a score replaced", {start, {{"selectCnt", V{4.0}}, {"gameScore1", V{std::int64_t{3000}}}}}, "gameScore1 was replaced"},
      {"a score lost", {start, {{"selectCnt", V{4.0}}}}, "gameScore1 was lost"},
      {"a time without its score", {{{"timeCount3", V{std::int64_t{12}}}}}, "timeCount3 is stored without gameScore3"},
      {"a score that is text", {{{"gameScore2", V{std::string("lots")}}}}, "gameScore2 is not a whole count"},
      {"a score with a fraction", {{{"gameScore2", V{2.5}}}}, "gameScore2 is not a whole count"},
      {"open levels that are not a number", {{{"selectCnt", V{true}}}}, "selectCnt is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // One watch sees all the saves of a case, since a fall, a loss or a replacement shows only
    // against the check before. With a score of 2500 and then 3000, the first check says nothing
    // and the second says that gameScore1 was replaced.
    platform::monkey::StoreWatch watch(dir.path());
    std::string last;
    for (std::size_t i = 0; i < c.saves.size(); ++i) {
      saveProgress(dir.path(), c.saves[i]);
      last = watch.check();
      // Each save but the last must pass, so the message judged below belongs to the last one.
      if (i + 1 < c.saves.size()) {
        ASSERT_EQ(last, "") << "save " << i + 1;
      }
    }
    // An empty expectation needs its own branch: find on an empty text succeeds in any string and
    // would accept every message.
    if (*c.broken == '\0') {
      EXPECT_EQ(last, "");
    } else {
      EXPECT_NE(last.find(c.broken), std::string::npos) << last;
    }
  }
}

TEST(MonkeyStoreWatch, ADamagedStoreFileIsAFault) {
  TempDir dir;
  platform::monkey::StoreWatch watch(dir.path());
  EXPECT_EQ(watch.check(), "");  // no folder yet
  saveProgress(dir.path(), {{"selectCnt", stage::StoreValue{4.0}}});
  EXPECT_EQ(watch.check(), "");
  std::string text;
  {
    // Reads up to a NUL, which this text does not hold, so the whole file lands in one string. The
    // inner block closes the file before it is written again.
    std::ifstream in(dir.path() / "Ruzid.store");
    std::getline(in, text, '\0');
  }
  text[text.find("4")] = '7';  // the seal no longer matches
  writeFile(dir.path() / "Ruzid.store", text);
  auto e = watch.check();
  EXPECT_NE(e.find("Ruzid.store does not check out: checksum mismatch"), std::string::npos) << e;
}

// ---------------------------------------------------------------- coverage

TEST(MonkeyCoverage, RunsJoinByTheirLines) {
  platform::monkey::Coverage a, b, joined;
  a.add("room", "2", "bg1");
  a.add("pressed", "2", "hit1");
  b.add("room", "2", "bg1");
  b.add("room", "2", "bg2");
  b.add("pressed", "shell", "play_btn");
  std::stringstream lines;
  a.write(lines);
  b.write(lines);
  lines << "a line of another shape\n";
  joined.read(lines);
  // bg1 came from both runs and counts once; with bg2 that makes 2. The line of another shape adds
  // nothing.
  EXPECT_EQ(joined.count("room", "2"), 2u);
  EXPECT_TRUE(joined.has("pressed", "2", "hit1"));
  EXPECT_TRUE(joined.has("pressed", "shell", "play_btn"));
  EXPECT_EQ(joined.count("pressed", "3"), 0u);
}

// ---------------------------------------------------------------- the game

std::unique_ptr<stage::Game> makeShell() { return shell::makeShellGame(levels::allLevels()); }

TEST(MonkeyRun, TheSameSeedPlaysTheSameRun) {
  // Each run gets its own folder, so neither saved progress nor coverage passes from one run to
  // the next.
  auto once = [](std::uint64_t seed) {
    TempDir dir;
    platform::LaunchOptions launch;
    launch.assetDir = AFTERHOURS_TEST_ASSETS;
    launch.dataDir = dir.path();
    launch.seed = seed;
    platform::monkey::Options options;
    options.steps = 600;
    options.walkthroughs = AFTERHOURS_TEST_SCRIPTS;
    options.coverageFile = dir.path() / "coverage";
    options.levels = levels::allLevels();
    std::ostringstream out;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and would not compile in a
    // lambda that returns a string.
    EXPECT_EQ(platform::monkey::run(launch, makeShell, options, out), 0) << out.str();
    std::ifstream in(options.coverageFile);
    std::string facts;
    std::getline(in, facts, '\0');
    return facts;
  };
  auto first = once(21);
  // Without this check, two runs that wrote no coverage would compare equal as two empty strings.
  EXPECT_NE(first.find("pressed\tshell\tplay_btn"), std::string::npos) << first;
  EXPECT_EQ(once(21), first);
}

}  // namespace
