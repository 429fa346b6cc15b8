#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "stage/clip.hpp"

namespace engine {

// What a running level, its scene clips and its puzzles reach through the
// shell. The shell's main clip implements it; a level finds it by walking up
// the display list from any of its clips.
class LevelHost {
 public:
  virtual ~LevelHost() = default;

  // The shell's main clip: its children `options` and `ophide` and its screens.
  virtual stage::Clip& mainClip() = 0;
  // The running level (`bgClip`), or null between levels.
  virtual std::shared_ptr<stage::Clip> bgClip() const = 0;
  virtual int lev() const = 0;

  // Level N's clock: `tIdN` := a 1000 ms repeating timer on `timerFuncN`.
  virtual void startLevelTimer(int level) = 0;
  // Clears `tIdN`.
  virtual void stopLevelTimer(int level) = 0;
  virtual bool levelTimerRunning(int level) const = 0;
  virtual int timeCount(int level) const = 0;

  virtual void scoreFunc(int level) = 0;  // scoreFunc1..scoreFunc5
  virtual void incFunc() = 0;
  virtual void interAdFun() = 0;
  // locText1..locText18: slot `slot` takes `key` (with its "=").
  virtual void locText(int slot, const std::string& key) = 0;
  // Moves the main clip to a screen ("levelpage", "escapepage", "playPage").
  virtual void showScreen(std::string_view label) = 0;
  virtual void stopAllSound() = 0;
};

// The shell hosting `c`, or null when `c` is not on a shell's display list.
LevelHost* hostOf(const stage::Clip& c);

}  // namespace engine
