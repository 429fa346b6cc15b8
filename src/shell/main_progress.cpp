// Level timers, scores and the progress kept in the store "Ruzid".
#include <utility>

#include "shell/alive.hpp"
#include "shell/main_clip.hpp"

namespace shell {
namespace {

bool isLevel(int level) { return level >= 1 && level <= kLevelCount; }

}  // namespace

void Mainclass::startLevelTimer(int level) {
  if (!isLevel(level)) return;
  auto& clock = runtime().clock();
  // A level has one clock: a second timer on it would count twice.
  clock.cancel(tId_[static_cast<std::size_t>(level)]);
  tId_[static_cast<std::size_t>(level)] = clock.setInterval(1000, whileAlive(*this, [this, level] { timerFunc(level); }));
}

void Mainclass::stopLevelTimer(int level) {
  if (!isLevel(level)) return;
  runtime().clock().cancel(std::exchange(tId_[static_cast<std::size_t>(level)], {}));
}

bool Mainclass::levelTimerRunning(int level) const {
  return isLevel(level) && runtime().clock().pending(tId_[static_cast<std::size_t>(level)]);
}

int Mainclass::timeCount(int level) const { return isLevel(level) ? static_cast<int>(progress_.time(level)) : 0; }

void Mainclass::timerFunc(int level) {
  if (isLevel(level)) ++progress_.time(level);
}

void Mainclass::scoreFunc(int level) {
  if (!isLevel(level)) return;
  stopLevelTimer(level);
  levelScored_ = true;
  progress_.score(level) = scoreFor(progress_.time(level));
  // The last level opens nothing and calls no incFunc, so its result would
  // only reach the store with a later finish of another level: keep it now.
  if (level == kLevelCount) progress_.storeResults(*store_);
}

void Mainclass::incFunc() { progress_.unlockAndStore(*store_, lev_); }

void Mainclass::totalScrCalculation() {
  overallScore_ = progress_.totalScore();
  overallTime_ = progress_.totalTime();
  at("totaltime_mc")->setText(formatMinutes(overallTime_));
  at("totalscore_mc")->setText(std::to_string(overallScore_));
}

void Mainclass::final_refresh() { progress_.refresh(*store_); }

}  // namespace shell
