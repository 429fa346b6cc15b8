// The options panel of the level host, the music switch, the quit dialog and
// the app's focus.
#include "shell/alive.hpp"
#include "shell/main_clip.hpp"

namespace shell {
namespace {

using stage::EventType;
using stage::PointerEvent;

constexpr double kPanelOpenX = 560, kPanelOpenY = 328, kPanelClosedY = -540.15;
constexpr double kPanelSeconds = 0.5;
constexpr double kQuitX = 647, kQuitY = 381, kQuitHiddenY = 1500;
constexpr double kQuitFadeSeconds = 0.7;

}  // namespace

void Mainclass::optionsFunc() {
  buttonSound();
  adShowFun();
  if (auto shield = find("stopPanel")) shield->show();
  auto panel = at("optionsPanel");
  runtime().tweens().to(panel, kPanelSeconds, {.x = kPanelOpenX, .y = kPanelOpenY});
  auto close = panel->at("closeOp");
  close->setHandCursor(true);
  close->on(EventType::Click, "closeOptionsPanel", [this](PointerEvent&) { closeOptionsPanel(); });
  stopLevelTimer(lev_);
  if (currentLabel() == "addlevel") {
    auto menu = panel->at("menuBtn");
    menu->setHandCursor(true);
    menu->on(EventType::Click, "menuFunc", [this](PointerEvent&) { menuFunc(); });
  }
  auto sound = panel->at("sound");
  sound->setHandCursor(true);
  sound->on(EventType::Click, "muteFunc", [this](PointerEvent&) { muteFunc(); });
  auto walk = panel->at("walk_mc");
  walk->setHandCursor(true);
  walk->on(EventType::Click, "walkFun", [this](PointerEvent&) { walkFun(); });
  auto levelSelect = panel->at("levelSelectBtn");
  levelSelect->setHandCursor(true);
  levelSelect->on(EventType::Click, "optionsLevSel", [this](PointerEvent&) { optionsLevSel(); });
  sound->gotoAndStop(soundVar_ ? 2 : 1);
}

void Mainclass::closeOptionsPanel() {
  // The clock goes on only inside a level that has not ended: closing the
  // panel during a level's exit starts nothing.
  if (currentLabel() == "addlevel" && !levelScored_) startLevelTimer(lev_);
  buttonSound();
  hideShield();
  runtime().tweens().to(at("optionsPanel"), kPanelSeconds, {.x = kPanelOpenX, .y = kPanelClosedY});
}

void Mainclass::muteFunc() {
  auto sound = at("optionsPanel/sound");
  if (sound->currentFrame() == 1) {
    pauseSoundVar_ = true;
    sound->gotoAndStop(2);
    stopAllSound();
    soundVar_ = true;
  } else {
    pauseSoundVar_ = false;
    sound->gotoAndStop(1);
    startMusic();
    soundVar_ = false;
  }
  // The button's frame 2 is silence, the effects' too; its frame 1 says so with a click.
  runtime().sound().setMuted(soundVar_);
  buttonSound();
}

void Mainclass::handleKeys(stage::Runtime::KeyEvent& e) {
  if (e.key != "back") return;
  // The back key never leaves the game by itself; only the dialog's yes does.
  e.preventDefault();
  auto dialog = find("gamesClose_mc");
  if (!dialog) return;  // the loading screen has no dialog
  runtime().tweens().killTweensOf(dialog.get());
  dialog->setAlpha(1);
  dialog->show();
  dialog->setPosition(kQuitX, kQuitY);
  runtime().sound().effect("dialog");
  dialog->at("yes_btn")->on(EventType::Press, "yesFunclose1", [this](PointerEvent&) { yesFunclose1(); });
  dialog->at("no_btn")->on(EventType::Press, "noFunclose1", [this](PointerEvent&) { noFunclose1(); });
}

void Mainclass::yesFunclose1() {
  stopAllSound();
  runtime().requestExit();
}

void Mainclass::noFunclose1() {
  buttonSound();
  auto dialog = at("gamesClose_mc");
  std::weak_ptr<stage::Clip> weak = dialog;
  runtime().tweens().to(dialog, kQuitFadeSeconds, {.alpha = 0.0}, [weak] {
    if (auto d = weak.lock()) {
      d->hide();
      d->setY(kQuitHiddenY);
    }
  });
}

void Mainclass::onActivate() {
  runtime().sound().setActive(true);
  if (!pauseSoundVar_) startMusic();
  adTimer_ = false;
}

void Mainclass::onDeactivate() {
  stopAllSound();
  runtime().sound().setActive(false);
  adTimer_ = true;
}

}  // namespace shell
