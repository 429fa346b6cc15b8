#pragma once
#include <functional>
#include <string_view>

#include "stage/clip.hpp"
#include "stage/clock.hpp"

namespace shell {

// A full-stage advert card of our own: it covers the game until its close
// button is pressed or, so that nobody is kept waiting, until it hides by
// itself after a few seconds. A card that hid itself lies on for a moment,
// unseen, so that a tap aimed at its close button as it went lands on
// nothing rather than on what the card covered.
class HouseCard : public stage::Clip {
 public:
  static constexpr double kAutoHideMs = 5000;
  static constexpr double kQuietMs = 600;
  // The child that dismisses the card.
  static constexpr std::string_view kCloseButton = "close_btn";

  void init() override;
  // Shows the card; `onHidden` runs once it goes away.
  void present(std::function<void()> onHidden);
  void dismiss();
  bool showing() const { return visible() && !quiet_; }

 private:
  void hideByItself();
  void endQuiet();

  std::function<void()> onHidden_;
  stage::TimerId autoHide_;
  stage::TimerId quietEnd_;
  bool quiet_ = false;
};

}  // namespace shell
