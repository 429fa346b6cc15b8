// The level's start, its home and pause controls and its completion.
#include "engine/completion_banner.hpp"
#include "engine/level.hpp"
#include "engine/level_host.hpp"
#include "engine/view_stack_link.hpp"
#include "engine/view_stack_level.hpp"
#include "engine/view_stack_sounds.hpp"
#include "stage/runtime.hpp"

namespace engine::view_stack {

void ViewStack::startFunc() {
  setOptionsCover(false);
  if (level_.flags().isSet("gameStart")) return;
  level_.at(controls().pausePanel)->hide();
  level_.at(controls().cover)->hide();
  if (auto* h = host()) {
    h->startLevelTimer(level_.design().number);
    h->locText(engine::completion::kLabelSlot, std::string(engine::completion::kLabelKey));
  }
  level_.flags().set("gameStart");
  inventory_.ready([this](int item) { panels_.selectFunc(item); });
}

void ViewStack::homeFunc() {
  stopAllSound();
  effect(level_, "dialog");
  level_.at(controls().cover)->show();
  level_.runtime().tweens().to(level_.at(controls().homePanel), kHomePanelSeconds,
                               {.x = kHomePanelOpenX, .y = kHomePanelOpenY});
  const std::string panel = std::string(controls().homePanel) + "/";
  wireButton(panel + std::string(controls().homeYes), "yes", [this] { yesFunc(); });
  wireButton(panel + std::string(controls().homeNo), "no", [this] { noFunc(); });
}

void ViewStack::noFunc() {
  effect(level_, "click");
  level_.runtime().tweens().to(level_.at(controls().homePanel), kHomePanelSeconds,
                               {.x = kHomePanelClosedX, .y = kHomePanelClosedY});
  level_.at(controls().cover)->hide();
}

void ViewStack::yesFunc() {
  refreshFunc();
  level_.at(controls().cover)->hide();
  stopAllSound();
  effect(level_, "click");
  // Leaving goes to the shell's menu, and the clock of an abandoned level
  // must not keep counting towards its time.
  if (auto* h = host()) {
    h->stopLevelTimer(level_.design().number);
    h->showScreen(std::string(controls().homeScreen));
  }
}

void ViewStack::refreshFunc() {
  level_.flags() = engine::LevelFlags(withOwnFlags(design_.flagNames));
  inventory_.forget();
}

void ViewStack::pauseFunc() {
  stopAllSound();
  // The speaker crossed out means silence, the effects' too, until the
  // shell starts the music again.
  level_.runtime().sound().hush();
  level_.at(controls().mute)->gotoAndStop(2);
  level_.at(controls().cover)->show();
  level_.at(controls().pausePanel)->show();
  wireButton(controls().pausePanel, "resume", [this] { resumeFunc(); });
}

void ViewStack::resumeFunc() {
  level_.at(controls().pausePanel)->hide();
  level_.at(controls().cover)->hide();
}

void ViewStack::completeLevel() {
  if (completed_) return;
  completed_ = true;
  level_.complete();
}

}  // namespace engine::view_stack
