#pragma once
#include <map>
#include <string>

#include "stage/services.hpp"

struct Mix_Chunk;

namespace platform {

// Sound through SDL_mixer; a machine without audio simply stays silent.
class MixerSound : public stage::SoundBackend {
 public:
  MixerSound();
  ~MixerSound() override;
  MixerSound(const MixerSound&) = delete;
  MixerSound& operator=(const MixerSound&) = delete;
  void play(const std::string& file, int loops) override;
  void stopAll() override;

 private:
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // owned; freed in the destructor
};

class SystemLinks : public stage::LinkOpener {
 public:
  void open(const std::string& url) override;
};

}  // namespace platform
