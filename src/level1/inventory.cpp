/*
 * Keeps the slot records and places the icon clips to match them. An icon sits on its slot's
 * marker, so paging moves the markers and the held icons ride along. Placing and using up items
 * change the records first and then move the icons. ready must run before the rest, because paging
 * sends markers back to the positions it records.
 */
#include "level1/inventory.hpp"

#include <algorithm>

namespace level1 {

stage::Glow iconGlow() { return stage::Glow{{255, 255, 255, 255}, 1.0, 5, 5, 4, 4, false, false}; }
stage::Glow slotGlow() { return stage::Glow{{255, 255, 255, 255}, 1.0, 7, 7, 5, 5, false, false}; }

stage::ClipPtr Inventory::strip() const { return level_.at("inventory"); }

stage::ClipPtr Inventory::icon(int item) const { return strip()->at("obj" + std::to_string(item)); }

stage::ClipPtr Inventory::marker(int slot) const { return strip()->at("pos" + std::to_string(slot)); }

std::string Inventory::highlightedIcon() const {
  return highlighted_ ? "obj" + std::to_string(highlighted_) : std::string();
}

void Inventory::ready(const std::function<void(int item)>& onIconTap) {
  for (int i = 1; i <= kSlots; ++i) {
    auto m = marker(i);
    // Read while the markers are still at rest; after a paging step this would record shifted or
    // parked positions as home.
    home_[static_cast<std::size_t>(i - 1)] = {m->x(), m->y()};
    slots_[static_cast<std::size_t>(i - 1)] = {};
  }
  for (int n = 1; n <= kItems; ++n) {
    auto ic = icon(n);
    ic->setMouseChildren(false);  // an icon answers as one, whatever its frame shows
    ic->setHandCursor(true);
    ic->on(stage::EventType::Click, "select", [onIconTap, n](stage::PointerEvent&) { onIconTap(n); });
  }
  setPagerEnabled("prevInv", "phit", false);
  setPagerEnabled("nextInv", "nhit", false);
}

int Inventory::firstEmptySlot() const {
  for (int i = 1; i <= kSlots; ++i)
    if (!slots_[static_cast<std::size_t>(i - 1)].held) return i;
  return 0;
}

bool Inventory::holds(int item) const {
  return std::any_of(slots_.begin(), slots_.end(), [item](const Slot& s) { return s.held && s.item == item; });
}

int Inventory::place(int item) {
  int slot = firstEmptySlot();
  if (slot == 0) return 0;  // cannot happen with this level's items: at most four are held
  slots_[static_cast<std::size_t>(slot - 1)] = {true, item};
  space_ = slot;
  icons_[static_cast<std::size_t>(item - 1)] = {item, slot};
  moveIconToMarker(item, slot);
  icon(item)->setMouseEnabled(true);
  return slot;
}

// An item that was never placed has slot 0, so no slot is emptied, but its icon still hides.
void Inventory::useUp(int item, bool removeHighlights) {
  int slot = slotOf(item);
  if (slot >= 1 && slot <= kSlots) slots_[static_cast<std::size_t>(slot - 1)] = {};
  icon(item)->hide();
  moveInventory();
  if (removeHighlights) fillnull();
}

// Closes a gap by moving the item on its right one slot left per pass. With slots 1 to 4 held and
// slot 2 emptied, the first pass moves slot 3's item to 2, the second moves slot 4's to 3, and
// then slot 5 is empty and nothing more moves. One gap needs at most nine moves, so the tenth pass
// sets the pager from the closed strip.
void Inventory::moveInventory() {
  for (int pass = 0; pass < kSlots; ++pass) {
    int e = firstEmptySlot();
    if (page_ == 0) {
      if (slotHeld(5)) setPagerEnabled("nextInv", "nhit", true);
      if (!slotHeld(6)) setPagerEnabled("nextInv", "nhit", false);
    }
    if (e == 0 || e >= kSlots) continue;
    // Slot e is at index e - 1, so index e is the slot after the gap; the test above keeps it
    // inside the array.
    auto& next = slots_[static_cast<std::size_t>(e)];
    if (!next.held) continue;
    int k = next.item;
    slots_[static_cast<std::size_t>(e - 1)] = {true, k};
    icons_[static_cast<std::size_t>(k - 1)].slot = e;
    moveIconToMarker(k, e);
    next = {};
  }
}

void Inventory::nextInvFunc() {
  if (page_ < kLastPage) ++page_;
  int shift = 5 * page_;
  shift_ = shift;
  // On page 1 the shift is 5: markers 1 to 5 park and marker 7 goes to the home of slot 2. From
  // page 2 on the shift is at least 10, so all ten park.
  for (int i = 1; i <= kSlots; ++i) moveMarker(i, i <= shift ? kParked : home(i - shift));
  setPagerEnabled("prevInv", "phit", true);
  checkout();
}

void Inventory::prevInvFunc() {
  // From page 1 the markers go home; from a later page they step back by a
  // page, counted from the first slot that page showed.
  int from = 1, shift = 0;
  if (page_ >= 2) {
    // From page 2 this gives 6 with a shift of 5: markers 6 to 10 return to homes 1 to 5, while 1
    // to 5 stay parked.
    from = 5 * page_ - 4;
    shift = 5 * page_ - 5;
  } else {
    setPagerEnabled("prevInv", "phit", false);
  }
  shift_ = from;
  backShift_ = shift;
  for (int i = kSlots; i >= from; --i) moveMarker(i, home(i - shift));
  // Lowered before checkout, which acts on page 0 alone.
  if (page_ > 0) --page_;
  checkout();
}

void Inventory::checkout() {
  if (page_ != 0) return;
  // The order matters: with five items held, slot 5 enables the button and the empty slot 6
  // disables it again.
  if (slotHeld(5)) setPagerEnabled("nextInv", "nhit", true);
  if (!slotHeld(6)) setPagerEnabled("nextInv", "nhit", false);
}

// Clears the glows but leaves the selection and the remembered highlighted item as they are.
void Inventory::fillnull() {
  for (int i = 1; i <= kSlots; ++i) marker(i)->setGlow(std::nullopt);
  for (int n = 1; n <= kItems; ++n) icon(n)->setGlow(std::nullopt);
  if (highlighted_) icon(highlighted_)->setGlow(std::nullopt);
}

// Adds to whatever glows already; an earlier highlight stays until fillnull clears it.
void Inventory::highlight(int item) {
  icon(item)->setGlow(iconGlow());
  int slot = slotOf(item);
  if (slot >= 1 && slot <= kSlots) marker(slot)->setGlow(slotGlow());
  highlighted_ = item;
}

void Inventory::moveMarker(int slot, stage::Point to) {
  marker(slot)->setPosition(to.x, to.y);
  const auto& s = slots_[static_cast<std::size_t>(slot - 1)];
  if (s.held) moveIconToMarker(s.item, slot);
}

void Inventory::moveIconToMarker(int item, int slot) {
  auto m = marker(slot);
  icon(item)->setPosition(m->x(), m->y());
}

void Inventory::setPagerEnabled(std::string_view button, std::string_view blocker, bool enabled) {
  level_.at(button)->setAlpha(enabled ? 1.0 : 0.5);
  level_.at(blocker)->setVisible(!enabled);
}

}  // namespace level1
