#include "shell/house_adverts.hpp"

#include "stage/runtime.hpp"

namespace shell {

HousePrimaryAdverts::HousePrimaryAdverts(stage::Runtime& rt, bool enabled, std::shared_ptr<stage::Clip> banner,
                                         std::shared_ptr<HouseCard> card)
    : rt_(rt), enabled_(enabled), banner_(std::move(banner)), card_(std::move(card)) {}

void HousePrimaryAdverts::start(const std::string& publisherId) { started_ = enabled_ && !publisherId.empty(); }

void HousePrimaryAdverts::showBannerAtBottom() {
  if (!started_) return;
  if (banner_) banner_->show();
  rt_.record().banner = true;
}

void HousePrimaryAdverts::showInterstitial() {
  if (!started_) return;
  ++rt_.record().interstitials;
  // Asked for again while one shows: the one on screen stays.
  if (card_ && !card_->showing()) card_->present({});
}

HouseSecondaryAdverts::HouseSecondaryAdverts(stage::Runtime& rt, bool enabled, std::shared_ptr<HouseCard> card)
    : rt_(rt), enabled_(enabled), card_(std::move(card)) {}

void HouseSecondaryAdverts::cacheAdverts() { cached_ = enabled_ && !key_.empty(); }

void HouseSecondaryAdverts::showAdvert() {
  // Nothing cached, or one on screen: a real network has nothing to show either.
  if (!cached_ || !card_ || card_->showing()) return;
  ++rt_.record().adverts;
  card_->present([this] {
    if (onHidden) onHidden();
  });
  if (onShown) onShown();
}

}  // namespace shell
