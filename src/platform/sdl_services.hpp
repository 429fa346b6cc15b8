#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "stage/services.hpp"

struct Mix_Chunk;

namespace platform {

// Sound through SDL_mixer; a machine without audio simply stays silent.
// Each effect has a channel of its own, so that starting it again while it
// plays restarts it there instead of stacking a second copy; loops (the
// music) take the channels above them.
class MixerSound : public stage::SoundBackend {
 public:
  // Samples a mixer buffer holds: 1024 at 44.1 kHz is 23 ms, so an effect
  // leaves the mixer within a frame of the tap that starts it.
  static constexpr int kBufferFrames = 1024;
  static constexpr int kEffectChannels = 32;
  static constexpr int kLoopChannels = 4;

  MixerSound();
  ~MixerSound() override;
  MixerSound(const MixerSound&) = delete;
  MixerSound& operator=(const MixerSound&) = delete;
  bool open() const { return open_; }
  // Decodes every effect of the folder now, so that none is late the first
  // time it plays.
  void preloadEffects(const std::filesystem::path& folder);
  void play(const std::string& file, int loops) override;
  void playEffect(const std::string& file) override;
  void stopAll() override;
  void stopEffects() override;

 private:
  Mix_Chunk* chunk(const std::string& file);

  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // owned; freed in the destructor
  std::map<std::string, int> effectChannels_;  // file -> its channel
};

class SystemLinks : public stage::LinkOpener {
 public:
  void open(const std::string& url) override;
};

}  // namespace platform
