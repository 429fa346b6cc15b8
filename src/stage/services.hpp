#pragma once
#include <string>

namespace stage {

// Seams to the world outside the game. The front ends fill them in; the game
// calls them and never depends on their result.

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  // loops: how many times to play; a negative count or a huge one loops for good.
  virtual void play(const std::string& soundFile, int loops) = 0;
  // Once from the start, over whatever plays; a playback of the same file
  // still going starts again instead of adding a second one.
  virtual void playEffect(const std::string& soundFile) = 0;
  virtual void stopAll() = 0;
  // Stops the effects only, not the loops.
  virtual void stopEffects() = 0;
};

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void open(const std::string& url) = 0;
};

}  // namespace stage
