#pragma once
#include <memory>
#include <string>

#include "shell/house_card.hpp"
#include "shell/services.hpp"

namespace shell {

// The primary network's stand-in: our own banner strip and interstitial
// card. When adverts are switched off it shows nothing and asks nothing.
class HousePrimaryAdverts : public PrimaryAdverts {
 public:
  HousePrimaryAdverts(ServiceRecord& record, bool enabled, std::shared_ptr<stage::Clip> banner,
                      std::shared_ptr<HouseCard> card);
  void start(const std::string& publisherId) override;
  void showBannerAtBottom() override;
  void showInterstitial() override;

 private:
  ServiceRecord& record_;
  bool enabled_;
  bool started_ = false;
  std::shared_ptr<stage::Clip> banner_;
  std::shared_ptr<HouseCard> card_;
};

// The secondary network's stand-in: a cached card of our own that raises the
// shown and hidden events.
class HouseSecondaryAdverts : public SecondaryAdverts {
 public:
  HouseSecondaryAdverts(ServiceRecord& record, bool enabled, std::shared_ptr<HouseCard> card);
  void setLogLevelInfo() override {}  // the stand-in keeps no log
  void setPublisherKey(const std::string& key) override { key_ = key; }
  void cacheAdverts() override;
  void showAdvert() override;

 private:
  ServiceRecord& record_;
  bool enabled_;
  bool cached_ = false;
  std::string key_;
  std::shared_ptr<HouseCard> card_;
};

}  // namespace shell
