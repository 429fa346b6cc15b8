/*
 * Asks the player to rate the game and keeps the answer in the store "rating". create() has to
 * come first, since until then neither a launch count nor a direct show() opens the dialog. Each
 * of the three button actions closes it, and rating or declining also saves the current version,
 * which stops launches from asking again until the version changes.
 */
#include "shell/house_rating.hpp"

#include "stage/runtime.hpp"

namespace shell {

HouseRatingPrompt::HouseRatingPrompt(stage::Runtime& rt, ServiceRecord& record, std::shared_ptr<stage::Clip> dialog,
                                     std::string version, std::string ratePage)
    : rt_(rt),
      record_(record),
      dialog_(std::move(dialog)),
      version_(std::move(version)),
      ratePage_(std::move(ratePage)),
      store_(rt.openStore("rating")) {
  // Without a dialog launches are still counted, but show() does nothing and showing() stays
  // false.
  if (!dialog_) return;
  dialog_->hide();
  auto wire = [this](const char* name, void (HouseRatingPrompt::*action)()) {
    auto button = dialog_->find(name);
    if (!button) return;
    button->setHandCursor(true);
    button->setMouseChildren(false);
    button->on(stage::EventType::Press, "rating", [this, action](stage::PointerEvent&) { (this->*action)(); });
  };
  wire("rate_btn", &HouseRatingPrompt::rateNow);
  wire("later_btn", &HouseRatingPrompt::askLater);
  wire("never_btn", &HouseRatingPrompt::never);
}

void HouseRatingPrompt::create(const RatingTexts& texts) {
  texts_ = texts;
  created_ = true;
}

void HouseRatingPrompt::countLaunch() {
  std::int64_t launches = store_.getInt("launches").value_or(0) + 1;
  store_.set("launches", launches);
  store_.flush();
  // The test for b > 0 has to stand before the remainder, which would otherwise divide by zero.
  // With b = 6 the prompt comes up at launches 6, 12, 18 and so on.
  if (created_ && texts_.b > 0 && launches % texts_.b == 0 && !ratedThisVersion()) show(texts_.title, texts_.message);
}

bool HouseRatingPrompt::ratedThisVersion() const {
  // A missing entry equals no version, so a fresh store counts as not rated, and so does one that
  // holds an older version.
  return store_.getText("rated") == version_ || store_.getText("declined") == version_;
}

bool HouseRatingPrompt::showing() const { return dialog_ && dialog_->visible(); }

void HouseRatingPrompt::show(const std::string& title, const std::string& message) {
  if (!created_ || !dialog_) return;
  ++record_.rating;
  auto setText = [this](const char* path, const std::string& text) {
    if (auto c = dialog_->find(path)) c->setText(text);
  };
  setText("title", title);
  setText("message", message);
  setText("rate_btn/txt", texts_.rateNow);
  setText("later_btn/txt", texts_.askLater);
  setText("never_btn/txt", texts_.never);
  dialog_->show();
}

void HouseRatingPrompt::rateNow() {
  if (!showing()) return;
  store_.set("rated", version_);
  store_.flush();
  close();
  if (!ratePage_.empty()) rt_.openLink(ratePage_);
}

void HouseRatingPrompt::askLater() {
  // Nothing is stored, so the next launch count that is a multiple of b asks again.
  if (showing()) close();
}

void HouseRatingPrompt::never() {
  if (!showing()) return;
  store_.set("declined", version_);
  store_.flush();
  close();
}

void HouseRatingPrompt::close() { dialog_->hide(); }

}  // namespace shell
