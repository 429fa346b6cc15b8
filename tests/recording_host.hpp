/*
 * Requests to the host append to one ordered log, bump a counter or both, and tests read the
 * results from public fields. Timer and sound requests also reach the stage runtime, so elapsed
 * seconds advance only as its clock fires.
 */
#pragma once
// A stand-in for the shell that records what a level asks of it, so level
// tests run without the shell's screens.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/level_host.hpp"
#include "stage/runtime.hpp"

namespace testing_support {

class RecordingHost : public stage::Clip, public engine::LevelHost {
 public:
  stage::Clip& mainClip() override { return *this; }
  std::shared_ptr<stage::Clip> bgClip() const override { return level; }
  int lev() const override { return levelNumber; }
  void startLevelTimer(int n) override {
    ++timerStarts;
    calls.push_back("startLevelTimer" + std::to_string(n));
    // Without this cancel, a restart would leave two intervals counting. The total carries over:
    // three ticks, a restart and two more give 5.
    runtime().clock().cancel(timer);
    // The callback holds a bare this, so the host must outlive the running timer.
    timer = runtime().clock().setInterval(1000, [this] { ++seconds; });
  }
  void stopLevelTimer(int n) override {
    calls.push_back("stopLevelTimer" + std::to_string(n));
    runtime().clock().cancel(timer);
    // Clearing the id is what makes levelTimerRunning return false.
    timer = {};
  }
  bool levelTimerRunning(int) const override { return static_cast<bool>(timer); }
  int timeCount(int) const override { return seconds; }
  void scoreFunc(int n) override { calls.push_back("scoreFunc" + std::to_string(n)); }
  void incFunc() override { calls.push_back("incFunc"); }
  void interAdFun() override { ++interstitials; }
  void locText(int slot, const std::string& key) override {
    // Slot 3 with key "hint" is logged as "locText3 hint".
    calls.push_back("locText" + std::to_string(slot) + " " + key);
  }
  void showScreen(std::string_view label) override {
    screen = std::string(label);
    calls.push_back("showScreen " + screen);
    // The shell drops the level as it leaves its host screen.
    if (level) level->removeFromParent();
  }
  void stopAllSound() override {
    ++soundStops;
    runtime().sound().stopAll();
  }

  // May stay null; showScreen detaches it but keeps this pointer.
  std::shared_ptr<stage::Clip> level;
  int levelNumber = 2;
  stage::TimerId timer;
  int seconds = 0;
  int timerStarts = 0;
  int interstitials = 0;
  int soundStops = 0;
  std::string screen = "addlevel";
  std::vector<std::string> calls;
};

}  // namespace testing_support
