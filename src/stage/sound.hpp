#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "stage/clock.hpp"

namespace stage {

class SoundBackend;

// Plays embedded sounds through a backend and remembers what plays, so that
// the headless front end (which has no backend) can still answer for it.
//
// Effects are the short sounds that answer the player: effect NAME is the
// file fx_NAME.ogg of the sound folder. They are silent while the game's
// sound is muted or the app is in the background, and every one that is
// heard is logged with its time, which is how tests hear them.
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

  // Starts effect `name` from its beginning; one still playing starts again
  // rather than doubling.
  void effect(const std::string& name);
  void setMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }
  // Switches the sound off for now rather than for good: what plays stops,
  // and no effect is heard until a sound next starts with `play` (the music
  // coming back on).
  void hush();
  bool hushed() const { return hushed_; }
  // A game sent to the background stops its effects and starts none until
  // it is back in front.
  void setActive(bool active);

  struct Heard {
    std::string name;
    Micros at;
  };
  const std::vector<Heard>& heard() const { return heard_; }
  int timesHeard(std::string_view name) const;
  static std::string effectFile(const std::string& name) { return "fx_" + name + ".ogg"; }

 private:
  struct Playback {
    std::string name;
    Micros end;  // -1: for good
  };
  std::string pathOf(const std::string& file) const { return dir_.empty() ? file : dir_ + "/" + file; }

  const Clock& clock_;
  SoundBackend* backend_ = nullptr;
  std::string dir_;
  std::vector<Playback> active_;
  int plays_ = 0;
  bool muted_ = false;
  bool hushed_ = false;
  bool inBackground_ = false;
  std::vector<Heard> heard_;
};

}  // namespace stage
