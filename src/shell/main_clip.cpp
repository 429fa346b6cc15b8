#include "shell/main_clip.hpp"

#include "shell/house_card.hpp"
#include "shell/languages.hpp"
#include "stage/resources.hpp"

namespace shell {

void Mainclass::init() {
  addFrameScript(1, [this] { enterLoading(); });
  addFrameScript(3, [this] { enterMenu(); });
  addFrameScript(4, [this] { enterLevelSelect(); });
  addFrameScript(5, [this] { enterLevelHost(); });
  addFrameScript(6, [this] { enterEscape(); });
  addFrameScript(7, [this] { enterScore(); });

  auto& rt = runtime();
  saveNotice_ = std::make_unique<SaveNotice>(rt, *this);
  rt.onStoreTrouble([this](stage::Runtime::StoreTrouble trouble) {
    using Trouble = stage::Runtime::StoreTrouble;
    switch (trouble) {
      case Trouble::NotRead: saveNotice_->show(SaveNotice::Kind::NotRead, strloc_); break;
      case Trouble::NotSaved: saveNotice_->show(SaveNotice::Kind::NotSaved, strloc_); break;
      case Trouble::SavedAgain: saveNotice_->hide(); break;
    }
  });
  setUpAdverts();
  primary_->start(settings_.primaryPublisherId);
  // Full screen, stretching and keeping the screen awake belong to the front
  // end, which does them for every game it runs.
  rt.onKey("handleKeys", [this](stage::Runtime::KeyEvent& e) { handleKeys(e); });
  hideShield();

  store_ = rt.openStore(kProgressStore, mergeProgress);
  progress_.load(*store_);
  readLanguage();
  saveNotice_->setLanguage(strloc_);
  const auto& embedded = stage::embeddedResources();
  for (const auto& language : languages())
    if (auto bytes = stage::findResource(embedded, language.resource))
      resources_[static_cast<std::size_t>(language.index)] = *bytes;
}

void Mainclass::setUpAdverts() {
  auto& rt = runtime();
  // The stand-ins are drawn by the game itself, above every screen.
  adLayer_ = rt.create("shell_adverts");
  std::shared_ptr<stage::Clip> banner, rating;
  std::shared_ptr<HouseCard> interstitial, advert;
  if (adLayer_) {
    adLayer_->setName("adverts");
    addChild(adLayer_);
    banner = adLayer_->find("banner");
    if (banner) {
      banner->hide();
      // The strip lies over the bottom of every screen; it must not take
      // touches meant for the game under it.
      banner->setMouseEnabled(false);
      banner->setMouseChildren(false);
    }
    interstitial = std::dynamic_pointer_cast<HouseCard>(adLayer_->find("interstitial"));
    advert = std::dynamic_pointer_cast<HouseCard>(adLayer_->find("advert"));
    rating = adLayer_->find("rating");
  }
  primary_ = std::make_unique<HousePrimaryAdverts>(services_, settings_.adverts, banner, interstitial);
  secondary_ = std::make_unique<HouseSecondaryAdverts>(services_, settings_.adverts, advert);
  rating_ = std::make_unique<HouseRatingPrompt>(rt, services_, rating, settings_.ratingVersion, settings_.gamePage);
}

void Mainclass::readLanguage() {
  // A choice writes the three together. A set that no choice writes (a name
  // that is no language's, a number past the last) is passed over whole: a
  // name of megabytes would stall the menu that shows it for seconds.
  const auto index = store_->getInt("strloc");
  const auto name = store_->getText("loc1");
  const auto flag = store_->getInt("loc2");
  auto isLanguageNumber = [](std::int64_t n) { return n >= 1 && n <= kLanguageCount; };
  if (index && !isLanguageNumber(*index)) return;
  if (name && !languageNamed(*name)) return;
  if (flag && !isLanguageNumber(*flag)) return;
  if (index) strloc_ = static_cast<int>(*index);
  if (name) loc1_ = *name;
  if (flag) loc2_ = *flag;
}

void Mainclass::enteredFrame(int frame) {
  // The level goes with its screen. A call that changed the screen from
  // inside the level is safe: input and timers hold what they run in.
  if (frame != 5) bgClip_.reset();
}

void Mainclass::showScreen(std::string_view label) { gotoAndStop(label); }

void Mainclass::stopAllSound() { runtime().sound().stopAll(); }

void Mainclass::startMusic() {
  // One loop at a time: a loop already playing is the music asked for.
  if (musicLoops() > 0) return;
  runtime().sound().play(kMusic, stage::Sound::kForever);
}

std::optional<stage::StoreValue> Mainclass::storedValue(std::string_view key) const {
  return store_ ? store_->get(key) : std::nullopt;
}

void Mainclass::buttonSound() { runtime().sound().effect("click"); }

void Mainclass::pageSound() { runtime().sound().effect("page"); }

int Mainclass::musicLoops() const { return runtime().sound().playing(kMusic); }

void Mainclass::hideShield() {
  if (auto shield = find("stopPanel")) shield->hide();
}

}  // namespace shell
