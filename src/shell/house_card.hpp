#pragma once
#include <functional>
#include <string_view>

#include "stage/clip.hpp"
#include "stage/clock.hpp"

namespace shell {

// A full-stage advert card of our own: it covers the game until its close
// button is pressed or, so that nobody is kept waiting, until it hides by
// itself after a few seconds.
class HouseCard : public stage::Clip {
 public:
  static constexpr double kAutoHideMs = 5000;
  // The child that dismisses the card.
  static constexpr std::string_view kCloseButton = "close_btn";

  void init() override;
  // Shows the card; `onHidden` runs once it goes away.
  void present(std::function<void()> onHidden);
  void dismiss();
  bool showing() const { return visible(); }

 private:
  std::function<void()> onHidden_;
  stage::TimerId autoHide_;
};

}  // namespace shell
