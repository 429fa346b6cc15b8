#pragma once
#include <string>
#include <vector>

#include "stage/clock.hpp"

namespace stage {

class SoundBackend;

// Plays embedded sounds through a backend and remembers what plays, so that
// the headless front end (which has no backend) can still answer for it.
class Sound {
 public:
  static constexpr int kForever = 0x7fffffff;

  explicit Sound(const Clock& clock) : clock_(clock) {}
  void setBackend(SoundBackend* backend) { backend_ = backend; }
  void setSoundDir(std::string dir) { dir_ = std::move(dir); }

  // Plays `name` (a file under the sound folder) from its start, `loops` times.
  void play(const std::string& name, int loops = 1, double durationMs = 0);
  void stopAll();
  // Number of playbacks of `name` going on now.
  int playing(const std::string& name) const;
  int totalPlays() const { return plays_; }

 private:
  struct Playback {
    std::string name;
    Micros end;  // -1: for good
  };
  const Clock& clock_;
  SoundBackend* backend_ = nullptr;
  std::string dir_;
  std::vector<Playback> active_;
  int plays_ = 0;
};

}  // namespace stage
