#include "shell/house_adverts.hpp"

namespace shell {

HousePrimaryAdverts::HousePrimaryAdverts(ServiceRecord& record, bool enabled, std::shared_ptr<stage::Clip> banner,
                                         std::shared_ptr<HouseCard> card)
    : record_(record), enabled_(enabled), banner_(std::move(banner)), card_(std::move(card)) {}

void HousePrimaryAdverts::start(const std::string& publisherId) { started_ = enabled_ && !publisherId.empty(); }

void HousePrimaryAdverts::showBannerAtBottom() {
  if (!started_) return;
  if (banner_) banner_->show();
  record_.banner = true;
}

void HousePrimaryAdverts::showInterstitial() {
  if (!started_) return;
  ++record_.interstitials;
  // Asked for again while one shows: the one on screen stays.
  if (card_ && !card_->showing()) card_->present({});
}

HouseSecondaryAdverts::HouseSecondaryAdverts(ServiceRecord& record, bool enabled, std::shared_ptr<HouseCard> card)
    : record_(record), enabled_(enabled), card_(std::move(card)) {}

void HouseSecondaryAdverts::cacheAdverts() { cached_ = enabled_ && !key_.empty(); }

void HouseSecondaryAdverts::showAdvert() {
  // Nothing cached, or one on screen: a real network has nothing to show either.
  if (!cached_ || !card_ || card_->showing()) return;
  ++record_.adverts;
  card_->present([this] {
    if (onHidden) onHidden();
  });
  if (onShown) onShown();
}

}  // namespace shell
