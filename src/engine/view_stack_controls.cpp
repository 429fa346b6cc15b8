// The level's start, its home and pause controls and its completion.
#include "engine/completion_banner.hpp"
#include "engine/level_host.hpp"
#include "engine/view_stack_link.hpp"
#include "engine/view_stack_level.hpp"
#include "engine/view_stack_sounds.hpp"
#include "stage/runtime.hpp"

namespace engine::view_stack {

void Level::startFunc() {
  setOptionsCover(false);
  if (flags_.isSet("gameStart")) return;
  at("pause_mc")->hide();
  at("stopPanel")->hide();
  if (auto* h = host()) {
    h->startLevelTimer(design_.number);
    h->locText(engine::completion::kLabelSlot, std::string(engine::completion::kLabelKey));
  }
  flags_.set("gameStart");
  inventory_.ready([this](int item) { panels_.selectFunc(item); });
}

void Level::homeFunc() {
  stopAllSound();
  effect(*this, "dialog");
  at("stopPanel")->show();
  runtime().tweens().to(at("homePanelMc"), kHomePanelSeconds, {.x = kHomePanelOpenX, .y = kHomePanelOpenY});
  wireButton("homePanelMc/yes_btn", "yes", [this] { yesFunc(); });
  wireButton("homePanelMc/no_btn", "no", [this] { noFunc(); });
}

void Level::noFunc() {
  effect(*this, "click");
  runtime().tweens().to(at("homePanelMc"), kHomePanelSeconds, {.x = kHomePanelClosedX, .y = kHomePanelClosedY});
  at("stopPanel")->hide();
}

void Level::yesFunc() {
  refreshFunc();
  at("stopPanel")->hide();
  stopAllSound();
  effect(*this, "click");
  // Leaving goes to the shell's menu, and the clock of an abandoned level
  // must not keep counting towards its time.
  if (auto* h = host()) {
    h->stopLevelTimer(design_.number);
    h->showScreen("playPage");
  }
}

void Level::refreshFunc() {
  flags_ = engine::LevelFlags(withOwnFlags(design_.flagNames));
  inventory_.forget();
}

void Level::pauseFunc() {
  stopAllSound();
  // The speaker crossed out means silence, the effects' too, until the
  // shell starts the music again.
  runtime().sound().hush();
  at("sound_btn/mute")->gotoAndStop(2);
  at("stopPanel")->show();
  at("pause_mc")->show();
  wireButton("pause_mc", "resume", [this] { resumeFunc(); });
}

void Level::resumeFunc() {
  at("pause_mc")->hide();
  at("stopPanel")->hide();
}

void Level::completeLevel() {
  if (completed_) return;
  completed_ = true;
  tweeningFunc();
  if (auto* h = host()) {
    h->scoreFunc(design_.number);
    h->incFunc();
  }
}

void Level::tweeningFunc() {
  if (auto* h = host()) h->stopLevelTimer(design_.number);
  engine::completion::slideIn(runtime(), at("levelCompleted"));
  effect(*this, "banner");
  runLater(*this, engine::completion::kHoldMs, [this] {  // finalTweeingFn33
    engine::completion::slideOut(runtime(), at("levelCompleted"));
    runLater(*this, engine::completion::kOutMs, [this] {  // finish2ndLevel
      if (auto* h = host()) h->showScreen("levelpage");
    });
  });
}

}  // namespace engine::view_stack
