#pragma once
#include <string>

#include "stage/services.hpp"

namespace platform::web {

// Sound through the page's Web Audio; files are read from the packed assets.
class PageSound : public stage::SoundBackend {
 public:
  void play(const std::string& file, int loops) override;
  void playEffect(const std::string& file) override;
  void stopAll() override;
  void stopEffects() override;
};

// Web links open in a new tab; nothing else leaves the game.
class PageLinks : public stage::LinkOpener {
 public:
  void open(const std::string& url) override;
};

}  // namespace platform::web
