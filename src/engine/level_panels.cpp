// Close-up panels: an enlarged view of an item that slides in over the room.
#include "engine/level.hpp"
#include "stage/runtime.hpp"

namespace engine {

namespace {
constexpr double kPanelY = 318;
constexpr double kPanelEnterX = 2033;
constexpr double kPanelOpenX = 529;
constexpr double kPanelGoneX = -899;
constexpr double kSlideSeconds = 0.5;
}  // namespace

void Level::openPanel(int n) {
  auto panel = child("panel" + std::to_string(n));
  if (!panel || panelvar1_) return;
  showShellChild("ophide", true);
  showBlocker(true);
  dummy_ = 0;
  panelvar1_ = true;
  openPanel_ = n;
  if (auto ic = icon(n)) ic->hide();
  panel->show();
  effect("zoom_in");
  panel->setPosition(kPanelEnterX, kPanelY);
  runtime().tweens().to(panel, kSlideSeconds, {.x = kPanelOpenX, .y = kPanelY});
  if (auto close = panel->child("close1")) {
    close->setHandCursor(true);
    close->on(stage::EventType::Click, "close", [this, n](stage::PointerEvent&) { closePanel(n); });
  }
}

void Level::closePanel(int n) {
  // Only the open panel closes: a second click while it slides away, or on a
  // panel that is already closed, changes nothing.
  if (openPanel_ != n) return;
  auto panel = child("panel" + std::to_string(n));
  showShellChild("ophide", false);
  effect("zoom_out");
  if (panel) runtime().tweens().to(panel, kSlideSeconds, {.x = kPanelGoneX, .y = kPanelY});
  dummy_ = 0;
  showBlocker(false);
  panelvar1_ = false;
  openPanel_ = 0;
  auto container = design_.containers.find(n);
  if (container != design_.containers.end() && holds(container->second.taken, nullptr)) {
    if (!flags_.isSet(container->second.guard)) {
      removeFromStrip(n);
      flags_.set(container->second.guard);
    }
  } else if (auto ic = icon(n); ic && strip_.holds(n)) {
    // A puzzle may have used the item up while its panel was open.
    ic->show();
    ic->setGlow(std::nullopt);
  }
  fillnull();
}

}  // namespace engine
