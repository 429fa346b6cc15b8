// A full disk, a read-only data folder and damaged or unreadable store files,
// met by the whole game: one notice the player can read, play goes on,
// nothing stored before is lost or replaced with less, and the first flush
// that works again stores everything.
#include <gtest/gtest.h>
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

#include "shell_fixture.hpp"
#include "stage/store.hpp"
#include "stage/store_files.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace shell_testing;
using stage::Store;

// The system's file calls, with the faults a test switches on.
class FaultyFiles final : public stage::StoreFiles {
 public:
  int writesBeforeFull = -1;  // writes that still fit; negative: the disk never fills
  bool readOnly = false;      // everything that would change the folder fails
  std::string refusedFile;    // reading this file name fails...
  int refusedWith = EACCES;   // ...at open with this error, or at read with EIO
  bool refuseAtRead = false;
  int writes = 0;

  int open(const char* path, int flags, mode_t mode) override {
    const bool writing = (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0;
    if (writing && readOnly) return fail(EROFS);
    if (!writing && !refuseAtRead && refused(path)) return fail(refusedWith);
    int fd = real_->open(path, flags, mode);
    if (fd >= 0 && !writing && refuseAtRead && refused(path)) refusedFd_ = fd;
    return fd;
  }
  int fstat(int fd, struct stat* st) override { return real_->fstat(fd, st); }
  ssize_t read(int fd, void* buf, std::size_t n) override {
    if (fd == refusedFd_) return fail(EIO);
    return real_->read(fd, buf, n);
  }
  ssize_t write(int fd, const void* buf, std::size_t n) override {
    if (writesBeforeFull >= 0 && writes >= writesBeforeFull) return fail(ENOSPC);
    ++writes;
    return real_->write(fd, buf, n);
  }
  int fsync(int fd) override { return real_->fsync(fd); }
  int close(int fd) override {
    if (fd == refusedFd_) refusedFd_ = -1;
    return real_->close(fd);
  }
  int rename(const char* from, const char* to) override { return readOnly ? fail(EROFS) : real_->rename(from, to); }
  int unlink(const char* path) override { return readOnly ? fail(EROFS) : real_->unlink(path); }
  int mkdir(const char* path, mode_t mode) override { return readOnly ? fail(EROFS) : real_->mkdir(path, mode); }
  int flock(int fd, int operation) override { return real_->flock(fd, operation); }

 private:
  static int fail(int err) {
    errno = err;
    return -1;
  }
  bool refused(const char* path) const {
    return !refusedFile.empty() && fs::path(path).filename() == refusedFile;
  }

  std::shared_ptr<stage::StoreFiles> real_ = stage::systemStoreFiles();
  int refusedFd_ = -1;
};

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// What an earlier game stored: levels 1 to 4 open, level 1 finished.
void storePriorProgress(const fs::path& folder, const std::string& name) {
  Store prior = Store::open(folder, name);
  prior.set("selectCnt", std::int64_t{4});
  prior.set("gameScore1", std::int64_t{50000});
  prior.set("timeCount1", std::int64_t{100});
  ASSERT_TRUE(prior.flush());
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

enum class Notice { None, NotRead, NotSaved };

struct DiskFault {
  const char* name;
  void (*layOut)(const fs::path& data);  // the data folder as the game finds it
  void (*start)(FaultyFiles& files);     // the fault, from the start
  void (*clear)(FaultyFiles& files);     // it passes (the disk freed, the folder writable)
  Notice notice;                         // what the player is told
  bool keepsUnreadFile;                  // the store file is left alone all game
  bool priorProgressPlayable;            // the game starts from what was stored
  void (*kept)(const fs::path& data);    // where what was stored before is now
  int firstFailingFinish = 2;            // the level whose finish meets a failing save first
};

void PrintTo(const DiskFault& fault, std::ostream* os) { *os << fault.name; }

void noFault(FaultyFiles&) {}
void priorInPlace(const fs::path& data) { storePriorProgress(data, "Ruzid"); }

void priorStillInItsFile(const fs::path& data) {
  Store prior = Store::open(data, "Ruzid");
  EXPECT_EQ(prior.getInt("gameScore1"), 50000);
  EXPECT_EQ(prior.getInt("timeCount1"), 100);
}

const DiskFault kFaults[] = {
    {"ReadOnlyDataFolder", priorInPlace, [](FaultyFiles& f) { f.readOnly = true; },
     [](FaultyFiles& f) { f.readOnly = false; }, Notice::NotSaved, false, true, priorStillInItsFile},
    {"DiskFullAtTheFirstWrite", priorInPlace, [](FaultyFiles& f) { f.writesBeforeFull = 0; },
     [](FaultyFiles& f) { f.writesBeforeFull = -1; }, Notice::NotSaved, false, true, priorStillInItsFile},
    {"DiskFullAtTheSecondWrite", priorInPlace, [](FaultyFiles& f) { f.writesBeforeFull = 1; },
     [](FaultyFiles& f) { f.writesBeforeFull = -1; }, Notice::NotSaved, false, true, priorStillInItsFile, 3},
    {"StoreReplacedByAFolder",
     [](const fs::path& data) { writeBytes(data / "Ruzid.store" / "notes", "kept by hand"); }, noFault, noFault,
     Notice::NotRead, false, false,
     [](const fs::path& data) { EXPECT_EQ(readBytes(data / "Ruzid.store.corrupt" / "notes"), "kept by hand"); }},
    {"StoreReplacedByASymlinkToElsewhere",
     [](const fs::path& data) {
       storePriorProgress(data.parent_path() / "elsewhere", "progress");
       fs::create_directories(data);
       fs::create_symlink("../elsewhere/progress.store", data / "Ruzid.store");
     },
     noFault, noFault, Notice::None, false, true,
     [](const fs::path& data) {
       // Read through the link, saved in its place: the file it named is untouched.
       EXPECT_FALSE(fs::is_symlink(data / "Ruzid.store"));
       Store elsewhere = Store::open(data.parent_path() / "elsewhere", "progress");
       EXPECT_EQ(elsewhere.getInt("gameScore1"), 50000);
       EXPECT_FALSE(elsewhere.has("gameScore2"));
       EXPECT_EQ(Store::open(data, "Ruzid").getInt("gameScore1"), 50000);
     }},
    {"StoreTruncatedToZero",
     [](const fs::path& data) {
       writeBytes(data / "Ruzid.store.corrupt", "set aside by an earlier game");
       writeBytes(data / "Ruzid.store", "");
     },
     noFault, noFault, Notice::NotRead, false, false,
     [](const fs::path& data) {
       EXPECT_EQ(readBytes(data / "Ruzid.store.corrupt"), "set aside by an earlier game");
       EXPECT_TRUE(fs::exists(data / "Ruzid.store.corrupt-2"));
     }},
    {"StoreUnreadable",
     priorInPlace,
     [](FaultyFiles& f) {
       f.refusedFile = "Ruzid.store";
       f.refuseAtRead = true;
     },
     noFault, Notice::NotRead, true, false, priorStillInItsFile},
    {"SettingsUnreadable",
     [](const fs::path& data) {
       priorInPlace(data);
       Store rating = Store::open(data, "rating");
       rating.set("launches", std::int64_t{5});
       rating.set("declined", "1.0");
       ASSERT_TRUE(rating.flush());
     },
     [](FaultyFiles& f) { f.refusedFile = "rating.store"; }, noFault, Notice::NotRead, false, true,
     [](const fs::path& data) {
       priorStillInItsFile(data);
       Store rating = Store::open(data, "rating");
       EXPECT_EQ(rating.getInt("launches"), 5);
       EXPECT_EQ(rating.getText("declined"), "1.0");
     }},
};

class DiskFaults : public testing::TestWithParam<DiskFault> {};

TEST_P(DiskFaults, OneNoticePlayGoesOnNothingIsLostAndTheNextFlushStoresAll) {
  const DiskFault& fault = GetParam();
  testing_support::TempDir tmp;
  const fs::path data = tmp.path() / "data";
  fault.layOut(data);
  const std::string storedBefore = fs::is_regular_file(data / "Ruzid.store") && !fs::is_symlink(data / "Ruzid.store")
                                       ? readBytes(data / "Ruzid.store")
                                       : std::string();
  auto files = std::make_shared<FaultyFiles>();
  fault.start(*files);

  testing::internal::CaptureStderr();
  std::string warnings;
  {
    GameRun s(data, makeQuietGame, files);
    s.toMenu();
    EXPECT_EQ(s.flag("saveNotice.visible"), fault.notice == Notice::NotRead);
    EXPECT_EQ(s.get("@shell.gameScore1"), fault.priorProgressPlayable ? "50000" : "0");
    s.wait(shell::SaveNotice::kShownMs);
    EXPECT_FALSE(s.flag("saveNotice.visible")) << "the notice goes by itself";

    // Play goes on through the fault; the player hears of it once.
    s.enterLevel(2);
    s.wait(3000);
    s.finishLevel(2);
    const bool toldAtOnce = fault.notice == Notice::NotSaved && fault.firstFailingFinish == 2;
    EXPECT_EQ(s.flag("saveNotice.visible"), toldAtOnce);
    EXPECT_EQ(s.get("@store.gameScore2"), std::to_string(shell::scoreFor(3)));
    s.wait(shell::SaveNotice::kShownMs);
    s.enterLevel(3);
    s.wait(4000);
    s.finishLevel(3);
    s.shell().ratingPrompt()->countLaunch();
    EXPECT_EQ(s.flag("saveNotice.visible"), fault.notice == Notice::NotSaved && !toldAtOnce)
        << "a second failed save says nothing new";
    EXPECT_EQ(s.screen(), "levelpage");
    if (fault.keepsUnreadFile) {
      EXPECT_EQ(readBytes(data / "Ruzid.store"), storedBefore);
    }

    // The fault passes: the next flush of each store stores everything of
    // this game, and once both have saved the notice goes at once.
    fault.clear(*files);
    s.enterLevel(4);
    s.wait(5000);
    s.finishLevel(4);
    s.shell().ratingPrompt()->countLaunch();
    EXPECT_FALSE(s.flag("saveNotice.visible"));
    warnings = testing::internal::GetCapturedStderr();
  }
  EXPECT_LE(count(warnings, "cannot save"), 2u) << "one line a store at most:\n" << warnings;

  fault.kept(data);
  Store after = Store::open(data, "Ruzid");
  if (fault.keepsUnreadFile) {
    EXPECT_EQ(readBytes(data / "Ruzid.store"), storedBefore) << "a file that could not be read is never saved over";
    return;
  }
  EXPECT_EQ(after.getInt("gameScore2"), shell::scoreFor(3));
  EXPECT_EQ(after.getInt("gameScore3"), shell::scoreFor(4));
  EXPECT_EQ(after.getInt("gameScore4"), shell::scoreFor(5));
  EXPECT_EQ(after.getInt("timeCount3"), 4);
  EXPECT_EQ(after.getInt("selectCnt"), 5);
  if (fault.priorProgressPlayable) {
    EXPECT_EQ(after.getInt("gameScore1"), 50000);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, DiskFaults, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<DiskFault>& info) { return std::string(info.param.name); });

// A pipe in the store's place would block a plain open for reading until a
// writer came; the game must start anyway.
TEST(DiskFaultsStore, APipeInTheFilesPlaceIsSetAsideWithoutWaiting) {
  testing_support::TempDir tmp;
  const fs::path pipe = tmp.path() / "slot.store";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  testing::internal::CaptureStderr();
  Store store = Store::open(tmp.path(), "slot");
  const std::string warning = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(store.openFailed());
  EXPECT_NE(warning.find("not a regular file"), std::string::npos) << warning;
  store.set("score", std::int64_t{2});
  EXPECT_TRUE(store.flush());
  EXPECT_TRUE(fs::is_fifo(tmp.path() / "slot.store.corrupt"));
}

// Saving stays quiet while it keeps failing and speaks again after it has
// worked once more: the disk fills, is freed, and fills again.
TEST(DiskFaultsStore, AFailureWarnsOnceUntilAFlushWorksAgain) {
  testing_support::TempDir tmp;
  auto files = std::make_shared<FaultyFiles>();
  std::vector<bool> heard;
  Store store = Store::open(tmp.path(), "slot", {files, [&heard](bool saved) { heard.push_back(saved); }});
  store.set("score", std::int64_t{1});
  files->writesBeforeFull = 0;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  files->writesBeforeFull = -1;
  EXPECT_TRUE(store.flush());
  files->writesBeforeFull = files->writes;
  EXPECT_FALSE(store.flush());
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count(warnings, "cannot save"), 2u) << warnings;
  EXPECT_EQ(heard, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(Store::open(tmp.path(), "slot").getInt("score"), 1);
  EXPECT_EQ(std::count_if(fs::directory_iterator(tmp.path()), fs::directory_iterator(), [](const auto&) { return true; }),
            1) << "a failed flush leaves no temporary file";
}

}  // namespace
