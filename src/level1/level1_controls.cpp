// The level's start, its home and pause controls and its completion.
#include "engine/level_host.hpp"
#include "level1/level1.hpp"
#include "level1/level_link.hpp"
#include "stage/runtime.hpp"

namespace level1 {

namespace {

constexpr int kLevelNumber = 1;
constexpr int kBannerSlot = 18;
constexpr const char* kBannerKey = "IDS_TR_LEVEL_COMPLETED=";

}  // namespace

// Runs in full only while `gameStart` is unset: a repeated call lifts the options cover and
// returns, so the timer is not started twice and the inventory callback is not handed over again.
void Level1::startFunc() {
  setOptionsCover(false);
  if (flags_.on("gameStart")) return;
  at("pause_mc")->hide();
  at("stopPanel")->hide();
  if (auto* h = host()) {
    h->startLevelTimer(kLevelNumber);
    h->locText(kBannerSlot, kBannerKey);
  }
  flags_.set("gameStart");
  inventory_.ready([this](int item) { panels_.selectFunc(item); });
}

void Level1::homeFunc() {
  stopAllSound();
  // The cover goes up before the panel starts to slide, and both buttons are wired on each
  // opening.
  at("stopPanel")->show();
  runtime().tweens().to(at("homePanelMc"), kHomePanelSeconds, {.x = kHomePanelOpenX, .y = kHomePanelOpenY});
  wireButton("homePanelMc/yes_btn", "yes", [this] { yesFunc(); });
  wireButton("homePanelMc/no_btn", "no", [this] { noFunc(); });
}

void Level1::noFunc() {
  runtime().tweens().to(at("homePanelMc"), kHomePanelSeconds, {.x = kHomePanelClosedX, .y = kHomePanelClosedY});
  at("stopPanel")->hide();
}

void Level1::yesFunc() {
  refreshFunc();
  at("stopPanel")->hide();
  stopAllSound();
  // Leaving goes to the shell's menu, and the clock of an abandoned level
  // must not keep counting towards its time.
  if (auto* h = host()) {
    h->stopLevelTimer(kLevelNumber);
    h->showScreen("playPage");
  }
}

void Level1::refreshFunc() {
  flags_.clearProgress();
  inventory_.setSpace(0);
}

void Level1::pauseFunc() {
  stopAllSound();
  at("sound_btn/mute")->gotoAndStop(2);
  at("stopPanel")->show();
  at("pause_mc")->show();
  wireButton("pause_mc", "resume", [this] { resumeFunc(); });
}

void Level1::resumeFunc() {
  at("pause_mc")->hide();
  at("stopPanel")->hide();
}

void Level1::completeLevel() {
  if (completed_) return;
  // Set before anything else, so a second call neither scores again nor sends a second banner.
  completed_ = true;
  // Stops the clock first, so it no longer runs when the host is asked to score the level.
  tweeningFunc();
  if (auto* h = host()) {
    h->scoreFunc(kLevelNumber);
    h->incFunc();
  }
}

void Level1::tweeningFunc() {
  if (auto* h = host()) h->stopLevelTimer(kLevelNumber);
  auto banner = at("levelCompleted");
  runtime().tweens().to(banner, kBannerSeconds, {.x = kBannerX, .y = kBannerInY});
  // Counted from the start of the slide in, not its end: `kBannerStayMs` has to cover
  // `kBannerSeconds` as well as the time the banner stands still.
  runLater(*this, kBannerStayMs, [this] {  // finalTweeingFn33
    runtime().tweens().to(at("levelCompleted"), kBannerSeconds, {.x = kBannerX, .y = kBannerOutY});
    // Also counted from the start of a slide, so the banner is gone before the level page appears
    // only if this delay outlasts `kBannerSeconds`.
    runLater(*this, kBannerLeaveMs, [this] {  // finish2ndLevel
      if (auto* h = host()) h->showScreen("levelpage");
    });
  });
}

}  // namespace level1
