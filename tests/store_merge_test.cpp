// Two copies of the game on one data folder: each save merges with what the
// other saved, by the store's rules and the progress's own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "shell/progress.hpp"
#include "stage/store.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using shell::Progress;
using stage::Store;
using testing_support::TempDir;

// Passes the progress's merge rule along, which flush() then applies to what is on disk. The
// stores opened without it in the other tests follow the store's general rules alone.
Store progressStore(const fs::path& dir) { return Store::open(dir, "Ruzid", {nullptr, nullptr, shell::mergeProgress}); }

// The time adds up over calls, and the score must be worked out after the addition because it
// depends on the new total. The callers read the file straight afterwards without a flush of their
// own, as unlockAndStore saves by itself.
void finish(Progress& p, Store& store, int lev, std::int64_t seconds) {
  p.time(lev) += seconds;
  p.score(lev) = shell::scoreFor(p.time(lev));
  p.unlockAndStore(store, lev);
}

TEST(StoreMerge, AFlushKeepsWhatAnotherCopySavedBesideItsOwnChanges) {
  TempDir tmp;
  {
    // Written and closed before the other two are opened, so that both start from a file that
    // already holds a key neither of them touches.
    Store first = Store::open(tmp.path(), "slot");
    first.set("kept", std::string("by an older version"));
    ASSERT_TRUE(first.flush());
  }
  // Both are opened before either saves. What one learns of the other's changes can therefore come
  // only through its own flush.
  Store a = Store::open(tmp.path(), "slot");
  Store b = Store::open(tmp.path(), "slot");
  a.set("x", std::int64_t{1});
  ASSERT_TRUE(a.flush());
  b.set("y", std::int64_t{2});
  ASSERT_TRUE(b.flush());
  EXPECT_EQ(b.getInt("x"), 1) << "the flush takes in what the other copy saved";
  a.set("x", std::int64_t{3});
  ASSERT_TRUE(a.flush());
  // By now a has flushed after b stored y. The erase still has to win, because b changed the key
  // last and a never changed it itself. The same flush must not put back the x of 1 that b took in
  // earlier, since a has stored 3 in the meantime.
  b.erase("y");
  ASSERT_TRUE(b.flush());

  Store after = Store::open(tmp.path(), "slot");
  EXPECT_EQ(after.getInt("x"), 3) << "a key b never changed keeps a's latest value";
  EXPECT_FALSE(after.has("y")) << "b's own erase reaches the file";
  EXPECT_EQ(after.getText("kept"), "by an older version");
}

TEST(StoreMerge, TheFirstStoredResultWinsTheCountOnlyRisesTheLastLanguageChosenStands) {
  TempDir tmp;
  Store a = progressStore(tmp.path());
  Store b = progressStore(tmp.path());  // open on the menu all along
  Progress pa, pb;

  finish(pa, a, 2, 300);
  finish(pa, a, 4, 90);
  a.set("strloc", std::int64_t{7});
  a.set("loc1", std::string("日本語"));
  a.set("loc2", std::int64_t{7});
  ASSERT_TRUE(a.flush());

  // b finishes level 2 in another time, and level 1, knowing none of it.
  finish(pb, b, 2, 100);
  // The lower level is finished last on purpose: the stored count must stay at 5 and not fall back
  // to what b's own play would give.
  finish(pb, b, 1, 40);
  // Opened anew to read the file itself, since a and b each hold their own copy in memory.
  Store disk = Store::open(tmp.path(), "Ruzid");
  EXPECT_EQ(disk.getInt("gameScore2"), shell::scoreFor(300));
  EXPECT_EQ(disk.getInt("timeCount2"), 300);
  EXPECT_EQ(disk.getInt("gameScore4"), shell::scoreFor(90));
  EXPECT_EQ(disk.getInt("gameScore1"), shell::scoreFor(40));
  EXPECT_EQ(disk.getNumber("selectCnt"), 5.0);
  EXPECT_EQ(disk.getInt("strloc"), 7);
  EXPECT_EQ(disk.getText("loc1"), "日本語");
  // What b plays on with is what is stored.
  EXPECT_EQ(pb.score(2), shell::scoreFor(300));
  // b played level 2 in 100 seconds, but its progress now shows the 300 stored first. Saving thus
  // also changes the progress handed in, not just the file.
  EXPECT_EQ(pb.time(2), 300);
  EXPECT_EQ(pb.selectCnt, 5);

  // A language chosen later by b stands; a's next save keeps it.
  b.set("strloc", std::int64_t{3});
  b.set("loc1", std::string("русский"));
  b.set("loc2", std::int64_t{3});
  ASSERT_TRUE(b.flush());
  // When a saves again, its last known language is still 7. It has not set the language since its
  // own flush, so that old value must not overwrite the 3 that b stored.
  finish(pa, a, 3, 60);
  disk = Store::open(tmp.path(), "Ruzid");
  EXPECT_EQ(disk.getInt("strloc"), 3);
  EXPECT_EQ(disk.getText("loc1"), "русский");
  EXPECT_EQ(disk.getInt("gameScore3"), shell::scoreFor(60));
  EXPECT_EQ(disk.getInt("gameScore1"), shell::scoreFor(40));
}

TEST(StoreMerge, AStoredResultNoPlayGivesDoesNotWinOverARealOne) {
  TempDir tmp;
  Store a = progressStore(tmp.path());
  Store b = progressStore(tmp.path());
  // Set directly in the store, past finish(), because play cannot produce them: the largest
  // integer as a score, a time below zero, and a count far beyond the levels. The score and time
  // must give way to b's real result, and the count comes back as 5.
  a.set("gameScore2", std::numeric_limits<std::int64_t>::max());
  a.set("timeCount2", std::int64_t{-5});
  a.set("selectCnt", 1e300);
  ASSERT_TRUE(a.flush());
  Progress pb;
  finish(pb, b, 2, 50);
  Store disk = Store::open(tmp.path(), "Ruzid");
  EXPECT_EQ(disk.getInt("gameScore2"), shell::scoreFor(50));
  EXPECT_EQ(disk.getInt("timeCount2"), 50);
  EXPECT_EQ(pb.selectCnt, 5);
}

// Many saves of two processes at once: none is lost and the file is never
// damaged, since no two read-merge-writes interleave.
TEST(StoreMerge, TwoProcessesSavingAtOnceLoseNothing) {
  constexpr int kSaves = 150;
  TempDir tmp;
  pid_t children[2] = {};
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      // Opened after the fork, so each process has a store of its own and the two meet only at the
      // file.
      Store store = Store::open(tmp.path(), "slot");
      for (int i = 0; i < kSaves; ++i) {
        // The process number and the round make each key unique. An overwritten save therefore
        // shows as a missing key, and the total at the end must be 2 * 150 = 300.
        store.set("copy" + std::to_string(c) + " save " + std::to_string(i), std::int64_t{i});
        // Leaves through _exit, as the normal end below does, so that the child runs no
        // destructors and does not clean up the folder or carry on with the parent's test. The
        // code 3 reaches the parent as a failed status.
        if (!store.flush()) ::_exit(3);
      }
      ::_exit(0);
    }
  }
  // Both children must have ended before the file is read, or the count of keys could be taken too
  // early.
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  // The capture has to begin before the store is opened, since a warning about the file would be
  // printed while opening it.
  testing::internal::CaptureStderr();
  Store after = Store::open(tmp.path(), "slot");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(fs::exists(tmp.path() / "slot.store.corrupt"));
  EXPECT_EQ(after.keys().size(), std::size_t{2 * kSaves});
}

}  // namespace
