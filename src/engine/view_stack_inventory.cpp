/*
 * Draws the strip's bookkeeping on the level's clips: strip_ decides which item sits in which slot
 * and which page is shown, and the methods here move icons and markers to match. ready must run
 * before any paging, because it records the slot positions that markers are later returned to.
 * Glows are kept apart from the selection, so clearing them leaves the selected item as it was.
 */
#include "engine/view_stack_inventory.hpp"

#include <algorithm>

namespace engine::view_stack {

stage::ClipPtr Inventory::stripClip() const { return level_.at(layout_.parent); }

stage::ClipPtr Inventory::icon(int item) const { return stripClip()->at(iconName(item)); }

stage::ClipPtr Inventory::marker(int slot) const {
  return stripClip()->at(std::string(layout_.marker) + std::to_string(slot));
}

std::string Inventory::iconName(int item) const { return std::string(layout_.icon) + std::to_string(item); }

std::string Inventory::highlightedIcon() const { return highlighted_ ? iconName(highlighted_) : std::string(); }

void Inventory::ready(const std::function<void(int item)>& onIconTap) {
  for (int i = 1; i <= layout_.slots; ++i) {
    auto m = marker(i);
    // Slot 1 is stored at index 0. The markers must be at rest here, since layoutMarkers takes
    // these positions as the places to put them back to.
    home_[static_cast<std::size_t>(i - 1)] = {m->x(), m->y()};
  }
  forget();
  for (int n = 1; n <= items_; ++n) {
    auto ic = icon(n);
    ic->setMouseChildren(false);  // an icon answers as one, whatever its frame shows
    ic->setHandCursor(true);
    ic->on(stage::EventType::Click, "select", [onIconTap, n](stage::PointerEvent&) { onIconTap(n); });
  }
  setPagerEnabled(controls_.prevPage, controls_.prevBlocked, false);
  setPagerEnabled(controls_.nextPage, controls_.nextBlocked, false);
}

int Inventory::place(int item) {
  int slot = strip_.addstorage(item);
  if (slot == 0) return 0;  // cannot happen with this level's items: at most four are held
  moveIconToMarker(item, slot);
  icon(item)->setMouseEnabled(true);
  return slot;
}

void Inventory::useUp(int item, bool removeHighlights) {
  // The slot has to be released first: moveInventory closes the gap that this leaves.
  strip_.release(item);
  icon(item)->hide();
  moveInventory();
  if (removeHighlights) fillnull();
}

void Inventory::moveInventory() {
  // Only the icons of items that changed slot are moved; the markers stay where they are.
  for (const auto& m : strip_.closeGap()) moveIconToMarker(m.item, m.slot);
  checkout();
}

void Inventory::nextInvFunc() {
  strip_.nextPage();
  layoutMarkers();
  setPagerEnabled(controls_.prevPage, controls_.prevBlocked, true);
  checkout();
}

void Inventory::prevInvFunc() {
  // The page is read before prevPage changes it, so the button is dimmed on the step back from
  // page 1.
  if (strip_.page() < 2) setPagerEnabled(controls_.prevPage, controls_.prevBlocked, false);
  strip_.prevPage();
  layoutMarkers();
  checkout();
}

// Only the first page looks ahead: the second is the last that can hold an item.
void Inventory::checkout() {
  // No value from the strip means no decision, and the next button keeps its present state.
  if (auto enabled = strip_.nextArrowEnabled()) setPagerEnabled(controls_.nextPage, controls_.nextBlocked, *enabled);
}

void Inventory::fillnull() {
  for (int i = 1; i <= layout_.slots; ++i) marker(i)->setGlow(std::nullopt);
  for (int n = 1; n <= items_; ++n) icon(n)->setGlow(std::nullopt);
}

void Inventory::highlight(int item) {
  icon(item)->setGlow(engine::kIconGlow);
  int slot = strip_.refid(item);
  // An item whose slot number is out of range has no marker to light, so only its icon glows.
  if (slot >= 1 && slot <= layout_.slots) marker(slot)->setGlow(engine::kSlotGlow);
  highlighted_ = item;
}

// Slots of earlier pages are parked outside the strip's window; an icon in a
// slot follows its marker.
void Inventory::layoutMarkers() {
  for (int i = 1; i <= layout_.slots; ++i) {
    auto at = strip_.homeOf(i);
    stage::Point to = at ? home(*at) : layout_.parked;
    marker(i)->setPosition(to.x, to.y);
    // The marker has to be moved before this, because the icon copies the marker's current
    // position.
    if (const auto& s = strip_.slot(i); s.free == 1) moveIconToMarker(s.objectId, i);
  }
}

void Inventory::moveIconToMarker(int item, int slot) {
  auto m = marker(slot);
  icon(item)->setPosition(m->x(), m->y());
}

void Inventory::setPagerEnabled(std::string_view button, std::string_view blocker, bool enabled) {
  // Dimming alone does not stop taps, so the blocker is shown whenever the button is dimmed.
  level_.at(button)->setAlpha(enabled ? 1.0 : 0.5);
  level_.at(blocker)->setVisible(!enabled);
}

}  // namespace engine::view_stack
