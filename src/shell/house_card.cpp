/*
 * Shows the card and takes it away again, on a press of its close button or by a timer. Either way
 * the callback given to present() runs at most once, because it is moved out before the call.
 */
#include "shell/house_card.hpp"

#include <utility>

#include "shell/alive.hpp"
#include "stage/runtime.hpp"

namespace shell {

void HouseCard::init() {
  hide();
  if (auto close = find(kCloseButton)) {
    close->setHandCursor(true);
    close->setMouseChildren(false);
    close->on(stage::EventType::Press, "dismiss", [this](stage::PointerEvent&) { dismiss(); });
  }
}

void HouseCard::present(std::function<void()> onHidden) {
  // A card presented again within 600 ms of hiding itself would otherwise stay at alpha 0, and the
  // pending quiet timer would hide it.
  endQuiet();
  onHidden_ = std::move(onHidden);
  show();
  auto& clock = runtime().clock();
  clock.cancel(autoHide_);
  autoHide_ = clock.setTimeout(kAutoHideMs, whileAlive(*this, [this] { hideByItself(); }));
}

void HouseCard::dismiss() {
  if (!showing()) return;
  runtime().clock().cancel(autoHide_);
  hide();
  // Emptying onHidden_ first lets the callback present the card again without losing the new
  // callback.
  if (auto done = std::exchange(onHidden_, nullptr)) done();
}

void HouseCard::hideByItself() {
  if (!showing()) return;
  quiet_ = true;
  setAlpha(0);
  quietEnd_ = runtime().clock().setTimeout(kQuietMs, whileAlive(*this, [this] {
    endQuiet();
    hide();
  }));
  if (auto done = std::exchange(onHidden_, nullptr)) done();
}

void HouseCard::endQuiet() {
  runtime().clock().cancel(quietEnd_);
  quiet_ = false;
  setAlpha(1);
}

}  // namespace shell
