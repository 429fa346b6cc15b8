#pragma once
#include <functional>
#include <string>

namespace stage {

// Seams to the world outside the game. Desktop and headless front ends, and
// the game's own stand-ins for advert networks and the rating prompt, fill
// them in; the game calls them and never depends on their result.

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

// The primary advert network: a banner and interstitials.
class PrimaryAdverts {
 public:
  virtual ~PrimaryAdverts() = default;
  virtual void start(const std::string& publisherId) = 0;
  virtual void showBannerAtBottom() = 0;
  virtual void showInterstitial() = 0;
};

// The secondary advert network: cached full-screen adverts with events.
class SecondaryAdverts {
 public:
  virtual ~SecondaryAdverts() = default;
  virtual void setLogLevelInfo() = 0;
  virtual void setPublisherKey(const std::string& key) = 0;
  virtual void cacheAdverts() = 0;
  virtual void showAdvert() = 0;
  // Events arrive on the game's one thread.
  std::function<void()> onShown;
  std::function<void()> onHidden;
};

struct RatingTexts {
  std::string storeId, title, message, rateNow, askLater, never;
  int a = 0, b = 0, c = 0;  // numbers whose meaning belongs to the prompt
};

class RatingPrompt {
 public:
  virtual ~RatingPrompt() = default;
  virtual void create(const RatingTexts& texts) = 0;
  virtual void countLaunch() = 0;
  virtual bool ratedThisVersion() const = 0;
  virtual void show(const std::string& title, const std::string& message) = 0;
};

}  // namespace stage
