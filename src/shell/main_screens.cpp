// The screens of the main clip and the moves between them.
#include "shell/alive.hpp"
#include "shell/main_clip.hpp"
#include "shell/progress.hpp"
#include "shell/total_counter.hpp"

namespace shell {

namespace {
using stage::EventType;
using stage::PointerEvent;
}  // namespace

void Mainclass::enterLoading() { stop(); }

void Mainclass::enterMenu() {
  referstring();
  startfunloc();
  stop();
  mainAdCallFun();
  hideShield();
  at("play_btn")->on(EventType::Press, "playfun", [this](PointerEvent&) { playfun(); });
  if (!pauseSoundVar_) startMusic();
  else stopAllSound();
  resetAdvertState();
  runtime().onActivation("shell", [this](bool active) { active ? onActivate() : onDeactivate(); });
  listenToAdvertEvents();
  at("more_btn")->on(EventType::Click, "decorefun", [this](PointerEvent&) { decorefun(); });
}

void Mainclass::playfun() {
  auto& rt = runtime();
  rt.clock().cancel(adId_);
  adId_ = rt.clock().setInterval(3000, whileAlive(*this, [this] { adCallFun(); }));
  rt.stage().root()->on(EventType::Press, "checkClickFun", [this](PointerEvent&) { checkClickFun(); });
  buttonSound();
  gotoAndStop("levelpage");
}

void Mainclass::enterLevelHost() {
  referstring();
  stop();
  runtime().clock().setTimeout(10, whileAlive(*this, [this] { startFunc(); }));
  auto options = at("options");
  options->show();
  options->setHandCursor(true);
  options->on(EventType::Click, "optionsFunc", [this](PointerEvent&) { optionsFunc(); });
  // Only the round button takes the press, so that the cover a level lays
  // over it shuts it off completely; the caption beside it is for reading.
  if (auto caption = options->find("txt")) {
    caption->setMouseEnabled(false);
    caption->setMouseChildren(false);
  }
  hideShield();
}

void Mainclass::startFunc() {
  // The player may have left the screen within the 10 ms.
  if (currentLabel() != "addlevel") return;
  auto level = runtime().create("level" + std::to_string(lev_));
  if (!level) return;  // no such level in this build: the screen stays empty
  level->setName("bgClip");
  bgClip_ = level;
  levelScored_ = false;
  hideShield();
  at("cont_mc")->addChild(level);
  level->setPosition(0, 0);
}

void Mainclass::menuFunc() {
  hideShield();
  stopAllSound();
  buttonSound();
  gotoAndStop("playPage");
}

void Mainclass::optionsLevSel() {
  hideShield();
  buttonSound();
  gotoAndStop("levelpage");
}

void Mainclass::enterEscape() {
  referstring();
  stop();
  at("nextbtnn")->on(EventType::Press, "nextfunc", [this](PointerEvent&) { nextfunc(); });
  runtime().clock().setTimeout(10, whileAlive(*this, [this] {
    if (auto rate = find("rate_mc")) {
      rate->setHandCursor(true);
      rate->on(EventType::Click, "rateFun", [this](PointerEvent&) { rateFun(); });
    }
  }));
  removeEventFun();
  // Focus no longer matters here, so a game that went to the background
  // on the way still hears its escape.
  runtime().sound().setActive(true);
  runtime().sound().effect("escape");
}

void Mainclass::nextfunc() {
  buttonSound();
  gotoAndStop("scorepage");
}

void Mainclass::enterScore() {
  referstring();
  stop();
  totalScrCalculation();
  countUpTotals();
  at("Again_btn")->on(EventType::Press, "againfunc", [this](PointerEvent&) { againfunc(); });
  at("backbtnn")->on(EventType::Press, "backfunc", [this](PointerEvent&) { backfunc(); });
  at("more_btn")->on(EventType::Click, "decorefun", [this](PointerEvent&) { decorefun(); });
}

void Mainclass::countUpTotals() {
  auto countUp = [this](const char* counter, const char* field, std::int64_t total, TotalCounter::Format format,
                        double delayMs) {
    if (auto c = std::dynamic_pointer_cast<TotalCounter>(find(counter))) c->countTo(find(field), total, std::move(format), delayMs);
  };
  // The time first, then the score, so the eye can follow one at a time.
  countUp("totaltime_count", "totaltime_mc", overallTime_, formatMinutes, 250);
  countUp("totalscore_count", "totalscore_mc", overallScore_, [](std::int64_t n) { return std::to_string(n); }, 650);
}

void Mainclass::againfunc() {
  hfj_ = {false, true, false, false};
  selvar_ = true;
  final_refresh();
  stopAllSound();
  buttonSound();
  gotoAndStop("playPage");
}

void Mainclass::backfunc() {
  buttonSound();
  gotoAndStop("escapepage");
}

}  // namespace shell
