/*
 * Handles a tap on a strip icon: the item is lit and selected, and if it has a close-up panel and
 * none is open, the panel slides in and its icon hides. Tapping a panel's part sets a flag and
 * turns a clip to its second frame. Closing slides the panel out and brings back the icons not yet
 * used up. The flag panelVar links the two ends: selectFunc sets it and closeFunc clears it, so
 * one panel is open at a time.
 */
#include "engine/view_stack_panels.hpp"

#include <string>

#include "engine/level.hpp"
#include "engine/view_stack_level.hpp"
#include "engine/view_stack_sounds.hpp"
#include "stage/runtime.hpp"

namespace engine::view_stack {

namespace {

std::string panelName(const Controls& controls, int item) {
  return std::string(controls.itemPanel) + std::to_string(item);
}

}  // namespace

void ItemPanels::selectFunc(int item) {
  auto& inv = level_.inventory();
  auto& flags = level_.flags();
  // The old glows go first; highlight only adds its own and would leave the previous item lit.
  inv.fillnull();
  inv.highlight(item);
  inv.select(item);
  const engine::view_stack::PanelItem* p = level_.design().panelItem(item);
  bool opens = p && !flags.isSet("panelVar");
  // The panel's close-up answers for itself; any other item only lights up.
  effect(level_.clip(), opens ? "zoom_in" : "select");
  if (opens) {
    flags.set("panelVar");
    inv.icon(item)->hide();
    level_.setOptionsCover(true);
    auto panel = level_.at(panelName(level_.controls(), item));
    level_.clip().runtime().tweens().to(panel, kSlideSeconds, {.x = kOpenX, .y = kOpenY});
    auto close = panel->at(std::string(level_.controls().itemPanelClose) + std::to_string(item));
    close->setHandCursor(true);
    close->setMouseChildren(false);
    close->on(stage::EventType::Click, "close", [this, item](stage::PointerEvent&) { closeFunc(item); });
    // Has to come before wireParts, which reads the flags to decide which parts still take taps.
    if (!p->openingSets.empty()) flags.set(p->openingSets);
  }
  wireParts();
}

void ItemPanels::wireParts() {
  auto& flags = level_.flags();
  for (auto& p : level_.design().panelItems) {
    if (p.part.empty()) continue;
    // Once its flag is set, a part gets no new handler unless the design has it wired every time.
    if (!p.wiredAlways && flags.isSet(p.partFlag)) continue;
    auto part = level_.at(panelName(level_.controls(), p.item))->find(p.part);
    if (!part) continue;  // already replaced by the panel's opened frame
    part->setHandCursor(true);
    int item = p.item;
    part->on(stage::EventType::Click, "open", [this, item](stage::PointerEvent&) { openPart(item); });
  }
}

void ItemPanels::openPart(int item) {
  const engine::view_stack::PanelItem* p = level_.design().panelItem(item);
  if (!p || p->part.empty()) return;
  level_.flags().set(p->partFlag);
  auto panel = level_.at(panelName(level_.controls(), item));
  openTo(p->turnsPanel ? *panel : *panel->at(p->part), 2);
}

void ItemPanels::closeFunc(int item) {
  auto& inv = level_.inventory();
  auto& flags = level_.flags();
  level_.setOptionsCover(false);
  // Only the glows go: the item stays selected and can still be used after its panel closes.
  inv.fillnull();
  effect(level_.clip(), "zoom_out");
  level_.clip().runtime().tweens().to(level_.at(panelName(level_.controls(), item)), kSlideSeconds, {.x = kClosedX, .y = kClosedY});
  flags.set("panelVar", false);
  for (auto& p : level_.design().panelItems) {
    auto ic = inv.icon(p.item);
    if (!p.openedFlag.empty() && flags.isSet(p.openedFlag)) ic->gotoAndStop(2);
    // An item with no such flags is not counted as used up. With two flags, one set and one not
    // gives false, and the icon is shown again.
    bool usedUp = !p.usedUpBy.empty();
    for (auto f : p.usedUpBy) usedUp = usedUp && flags.isSet(f);
    if (!usedUp) ic->show();
  }
}

}  // namespace engine::view_stack
