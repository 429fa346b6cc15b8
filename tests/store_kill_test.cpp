#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "stage/store.hpp"

#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using stage::Store;
using stage::StoreValue;
using Contents = std::map<std::string, StoreValue>;
using Clock = std::chrono::steady_clock;

using testing_support::TempDir;

// The versions differ in every value and in their sets of keys, so a blend of
// any two (or a prefix of one) equals none of them.
Contents makeVersion(char tag, int rooms) {
  Contents c;
  for (int i = 0; i < rooms; ++i) {
    const std::string n = std::to_string(i);
    c["room " + n] = std::string(1, tag) + n + "\n" + std::string(1500, tag) + " ü\\t";
    c["visits " + n] = std::int64_t{tag * 1000 + i};
  }
  c["version"] = std::string(1, tag);
  c["rooms"] = std::int64_t{rooms};
  return c;
}

// Each flush of the store writes `contents` whole, whatever another writer
// left in the file: the versions must never blend.
Store storeHolding(const fs::path& dir, const Contents& contents) {
  stage::StoreLink link;
  link.merge = [contents](const stage::StoreMap&, stage::StoreMap& merged) {
    merged = stage::StoreMap(contents.begin(), contents.end());
  };
  Store store = Store::open(dir, "slot", std::move(link));
  for (const auto& key : store.keys()) store.erase(key);
  for (const auto& [key, value] : contents) store.set(key, value);
  return store;
}

Contents contentsOf(const Store& store) {
  Contents out;
  for (const auto& key : store.keys()) out.emplace(key, *store.get(key));
  return out;
}

std::string summary(const Contents& c) {
  auto version = c.find("version");
  return std::to_string(c.size()) + " keys, version " +
         (version == c.end() ? std::string("(none)") : stage::formatStoreValue(version->second));
}

// Microseconds one flush of `store` takes here, the median of a few.
double flushMicros(Store& store) {
  std::vector<double> times;
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    if (!store.flush()) return 0;
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

[[noreturn]] void flushForever(Store& b, Store& c, pid_t parent, int ready) {
  // Dies with the test run even if the parent never gets to kill it.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(1);
  // Starting a process can take longer than a flush (much longer under a
  // sanitizer), so the parent's delay counts from here, not from fork().
  const char go = 'g';
  if (::write(ready, &go, 1) != 1) ::_exit(2);
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  for (bool useB = true;; useB = !useB) {
    if (!(useB ? b : c).flush()) ::_exit(3);
    if (Clock::now() > deadline) ::_exit(4);
  }
}

TEST(StoreKill, KilledMidFlushLeavesOneWholeVersion) {
  constexpr unsigned kSeed = 20240611;
  constexpr int kMaxRounds = 500;
  constexpr auto kTimeBudget = std::chrono::seconds(10);
  // Delays are drawn in units of one flush on this machine, which may take a
  // few microseconds (no real sync) or milliseconds (a disk that syncs), so
  // kills land before, inside and between flushes everywhere.
  constexpr double kMaxDelayInFlushes = 2.5;

  TempDir tmp;
  const fs::path aside = tmp.path() / "slot.store.corrupt";
  const Contents versions[] = {makeVersion('A', 10), makeVersion('B', 200), makeVersion('C', 150)};
  Store writerA = storeHolding(tmp.path(), versions[0]);
  Store writerB = storeHolding(tmp.path(), versions[1]);
  Store writerC = storeHolding(tmp.path(), versions[2]);

  const double flushTime = flushMicros(writerB);
  ASSERT_GT(flushTime, 0);
  std::mt19937 random(kSeed);
  std::uniform_real_distribution<double> delays(0, kMaxDelayInFlushes);
  int seen[3] = {};
  int cutMidWrite = 0;
  int rounds = 0;
  const auto start = Clock::now();
  // A busy machine (tests run in parallel) stretches the timing; then the
  // test goes on a while longer until some kills have landed inside a flush.
  auto goOn = [&](int round) {
    const auto spent = Clock::now() - start;
    if (round < kMaxRounds && spent < kTimeBudget) return true;
    return cutMidWrite < 3 && round < 4 * kMaxRounds && spent < 4 * kTimeBudget;
  };
  for (int round = 0; goOn(round); ++round) {
    const double delay = delays(random);
    const std::string where = "round " + std::to_string(round) + " (seed " + std::to_string(kSeed) + ", delay " +
                              std::to_string(delay) + " flushes of " + std::to_string(flushTime) + " us)";
    ASSERT_TRUE(writerA.flush()) << where;

    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0) << where;
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << where;
    if (child == 0) {
      ::close(pipeFds[0]);
      flushForever(writerB, writerC, parent, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    char go = 0;
    const bool started = ::read(pipeFds[0], &go, 1) == 1;
    ::close(pipeFds[0]);
    if (started) std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(delay * flushTime));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child) << where;
    ASSERT_TRUE(started) << where << ": the flushing child did not start, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << where << ": the flushing child ended by itself, status " << status;
    ++rounds;
    // Anything beside the store file is a flush's unfinished temporary file.
    if (std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()) > 1) ++cutMidWrite;

    testing::internal::CaptureStderr();
    const Contents got = contentsOf(Store::open(tmp.path(), "slot"));
    const std::string warning = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(fs::exists(aside)) << where << ": the file was damaged: " << warning;
    ASSERT_EQ(warning, "") << where;
    int match = 0;
    while (match < 3 && got != versions[match]) ++match;
    ASSERT_LT(match, 3) << where << ": read a blend of versions, " << summary(got);
    ++seen[match];
  }
  std::cout << "[   kills  ] " << rounds << " rounds killed; read A " << seen[0] << ", B " << seen[1] << ", C "
            << seen[2] << "; cut in the middle of a flush " << cutMidWrite << '\n';
  // Without kills inside a flush this test would prove nothing.
  EXPECT_GT(cutMidWrite, 0) << "no kill landed inside a flush";
  RecordProperty("kill_rounds", rounds);
  RecordProperty("cut_mid_flush", cutMidWrite);
}

}  // namespace
