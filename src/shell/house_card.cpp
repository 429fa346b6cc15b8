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
  onHidden_ = std::move(onHidden);
  show();
  auto& clock = runtime().clock();
  clock.cancel(autoHide_);
  autoHide_ = clock.setTimeout(kAutoHideMs, whileAlive(*this, [this] { dismiss(); }));
}

void HouseCard::dismiss() {
  if (!visible()) return;
  runtime().clock().cancel(autoHide_);
  hide();
  if (auto done = std::exchange(onHidden_, nullptr)) done();
}

}  // namespace shell
