// The level select screen: a carousel of three pages of level buttons.
#include "shell/main_clip.hpp"

namespace shell {
namespace {

using stage::EventType;
using stage::PointerEvent;

// Resting x of the carousel on each page; a slide is only started from
// exactly one of them, so a press during a slide is ignored.
constexpr double kPageX[] = {0, 60, -1000, -2000};
constexpr double kPageY = -24.9;
constexpr double kSlideSeconds = 1.0;

}  // namespace

void Mainclass::enterLevelSelect() {
  referstring();
  stop();
  // With selvar_ set, as againfunc does, the page comes from hfj_, whose indexes 1 to 3 stand for
  // pages. Otherwise the open-level count picks it: 4 starts on page 2, 5 on page 3.
  if (selvar_) {
    if (hfj_[1]) showCarouselPage(1);
    else if (hfj_[2]) showCarouselPage(2);
    else if (hfj_[3]) showCarouselPage(3);
  } else {
    double count = progress_.selectCnt;
    if (count == 2) showCarouselPage(1);
    else if (count == 3 || count == 4) showCarouselPage(2);
    else if (count == 5 || count == 6) showCarouselPage(3);
  }
  at("nextlevel")->on(EventType::Press, "nextfunction", [this](PointerEvent&) { nextfunction(); });
  at("prevlevel")->on(EventType::Press, "prevlevelfun", [this](PointerEvent&) { prevlevelfun(); });
  if (progress_.selectCnt == 1) at("nextlevel")->hide();
  auto carousel = at("coml/comlevel");
  // Levels past the open count get no handler and no frame change: with selectCnt 4, buttons 1 to
  // 4 become pressable and button 5 stays as it was.
  for (int n = 1; n <= kLevelCount && n <= progress_.selectCnt; ++n) {
    auto button = carousel->find("levl" + std::to_string(n));
    if (!button) continue;
    button->gotoAndStop(2);
    button->setHandCursor(true);
    button->on(EventType::Press, "levelSelected", [this, n](PointerEvent&) { levelSelected(n); });
  }
}

void Mainclass::showCarouselPage(int page) {
  auto carousel = at("coml/comlevel");
  carousel->setPosition(kPageX[page], kPageY);
  setArrows(page != 1, page != 3);
}

void Mainclass::setArrows(bool next, bool prev) {
  at("nextlevel")->setVisible(next);
  at("prevlevel")->setVisible(prev);
}

// Pass a value of kPageX only: the arrow handlers compare x with == and would ignore a carousel
// resting anywhere else.
void Mainclass::slideCarousel(double x) {
  runtime().tweens().to(at("coml/comlevel"), kSlideSeconds, {.x = x});
}

// Next leads towards page 1: x goes from -2000 to -1000, then to 60. The arrows are set as the
// slide starts, for the page it will reach.
void Mainclass::nextfunction() {
  double x = at("coml/comlevel")->x();
  if (x == kPageX[2]) {
    pageSound();
    slideCarousel(kPageX[1]);
    setArrows(false, true);
  } else if (x == kPageX[3]) {
    pageSound();
    slideCarousel(kPageX[2]);
    setArrows(true, true);
  }
}

void Mainclass::prevlevelfun() {
  double x = at("coml/comlevel")->x();
  if (x == kPageX[1]) {
    pageSound();
    slideCarousel(kPageX[2]);
    setArrows(true, true);
  } else if (x == kPageX[2]) {
    pageSound();
    slideCarousel(kPageX[3]);
    setArrows(true, false);
  }
}

// lev_ is what startFunc names the level clip from; hfj_ marks the page holding the level, so
// level 4 sets index 2.
void Mainclass::levelSelected(int level) {
  lev_ = level;
  buttonSound();
  gotoAndStop("addlevel");
  hfj_ = {false, level <= 2, level == 3 || level == 4, level == 5};
}

}  // namespace shell
