#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The services of the outside world that the shell asks for: two advert
// networks and the rating prompt. The game's own stand-ins fill them in; the
// shell calls them and never depends on their result.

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

// What the services showed the player, for the protocol's `@platform` fields.
struct ServiceRecord {
  int interstitials = 0;  // primary-network interstitials asked for
  int adverts = 0;        // secondary-network adverts shown
  bool banner = false;
  int rating = 0;  // times the rating prompt was shown
};

// The `@platform` field `name` of `record` ("interstitials", "adverts",
// "banner", "rating"), or nullopt when the record has no such field.
std::optional<std::string> serviceField(const ServiceRecord& record, std::string_view name);

}  // namespace shell
