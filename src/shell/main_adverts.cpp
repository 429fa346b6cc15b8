// Adverts, the rating prompt and the links that leave the game.
#include <filesystem>
#include <utility>

#include "shell/languages.hpp"
#include "shell/main_clip.hpp"
#include "shell/walkthrough_page.hpp"

namespace shell {
namespace {

using stage::EventType;
using stage::PointerEvent;

// Counted in calls of adCallFun(), not in seconds.
constexpr int kIdleTicksPerAdvert = 7;

}  // namespace

void Mainclass::mainAdCallFun() {
  // The set-up runs once, so later calls neither show the banner again nor reset the prompt's
  // texts.
  if (adCallVar_) return;
  adCallVar_ = true;
  primary_->showBannerAtBottom();
  // This precedes the launch handler because countLaunch() shows nothing before create(). The 6
  // makes the prompt come up at every sixth launch.
  rating_->create({"", "Rate This App", "If you like this app, please rate it!", "Rate Now", "Ask Me Later",
                   "Don't ask again", 0, 6, 0});
  if (runtime().processorArchitecture() == "ARM") {
    // Phones count launches for the prompt; keeping the screen awake is the
    // front end's part.
    runtime().onActivation("ratingLaunch", [this](bool active) {
      if (active) rating_->countLaunch();
    });
  }
  secondary_->setLogLevelInfo();
  // The key has to be set before cacheAdverts(), which caches nothing while the key is empty.
  secondary_->setPublisherKey(settings_.secondaryPublisherKey);
  secondary_->cacheAdverts();
}

void Mainclass::resetAdvertState() {
  adDisplay_ = false;
  adCnt_ = 0;
  adTimer_ = false;
  stopIdleAdverts();
}

void Mainclass::stopIdleAdverts() {
  auto& rt = runtime();
  // The exchange leaves adId_ empty, so a second stop does not cancel the same timer again.
  rt.clock().cancel(std::exchange(adId_, {}));
  rt.stage().root()->off(EventType::Press, "checkClickFun");
}

void Mainclass::listenToAdvertEvents() {
  secondary_->onShown = [this] { adDisplay_ = true; };
  secondary_->onHidden = [this] { adDisplay_ = false; };
}

void Mainclass::adCallFun() {
  if (adDisplay_ || adTimer_) return;
  ++adCnt_;
  // The count runs on after an advert, so they are due at calls 7, 14 and 21. A due advert that
  // cannot be shown is not retried until seven counted calls later.
  if (adCnt_ % kIdleTicksPerAdvert == 0) secondary_->showAdvert();
}

// Starts the wait afresh: after five counted calls the next advert is seven calls away instead of
// two.
void Mainclass::checkClickFun() { adCnt_ = 0; }

void Mainclass::adShowFun() {
  if (!adDisplay_) secondary_->showAdvert();
}

void Mainclass::interAdFun() { primary_->showInterstitial(); }

void Mainclass::removeEventFun() {
  runtime().offActivation("shell");
  stopIdleAdverts();
  if (!rating_->ratedThisVersion()) rating_->show("Rate This App", "Please rate my app!");
}

void Mainclass::rateFun() {
  if (!rating_->ratedThisVersion()) rating_->show("Rate This App", "Please rate my app!");
}

std::string Mainclass::walkthroughLink(int level) const {
  // An empty link stands for a level out of range, and walkFun() then opens nothing.
  if (level < 1 || level > kLevelCount) return {};
  const std::string& setting = settings_.walkthrough[static_cast<std::size_t>(level - 1)];
  const Language* language = languageAt(strloc_);
  // The code comes from the resource's file name, not from the flag: language 7 has the flag "jb"
  // but the resource "loc/jp.txt", which gives "jp". A number that is no language falls back to
  // "en".
  const std::string code = language ? std::filesystem::path(language->resource).stem().string() : "en";
  return walkthroughPage(runtime().options().assetDir, setting, code);
}

void Mainclass::walkFun() {
  auto link = walkthroughLink(lev_);
  if (!link.empty()) runtime().openLink(link);
}

void Mainclass::decorefun() {
  buttonSound();
  // If the child is missing or is not a GamesPanel, only the click is heard.
  if (auto panel = std::dynamic_pointer_cast<GamesPanel>(find("gamesPanel_mc"))) panel->open();
}

}  // namespace shell
