#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "stage/clip.hpp"

namespace level1 {

// The level's strip of ten slots, five shown at a time, with one icon per
// item. Slot markers `pos1`..`pos10` and icons `obj1`..`obj20` are children
// of the level's child `inventory`; the paging buttons and their blockers
// are children of the level.
class Inventory {
 public:
  static constexpr int kSlots = 10;
  static constexpr int kItems = 20;
  static constexpr int kLastPage = 5;
  static constexpr stage::Point kParked{0.45, -428.6};

  explicit Inventory(stage::Clip& level) : level_(level) {}

  // Start of play: records where the slots rest, empties them and wires the
  // taps of every icon to `onIconTap` with the icon's item number.
  void ready(const std::function<void(int item)>& onIconTap);

  // Puts item `item` in the first empty slot; returns that slot, 0 when none is free.
  int place(int item);
  // An item used up: its slot empties, its icon hides and the gap closes.
  void useUp(int item, bool removeHighlights);
  void moveInventory();

  void nextInvFunc();
  void prevInvFunc();
  void checkout();

  void fillnull();
  void highlight(int item);

  std::optional<int> selected() const { return selected_; }
  void select(std::optional<int> item) { selected_ = item; }

  int page() const { return page_; }
  // Working values of the last paging step: the slots it shifted by (`scount2`, `scount3`).
  int shift() const { return shift_; }
  int backShift() const { return backShift_; }
  int space() const { return space_; }
  void setSpace(int s) { space_ = s; }
  bool slotHeld(int slot) const { return slots_.at(static_cast<std::size_t>(slot - 1)).held; }
  int slotItem(int slot) const { return slots_.at(static_cast<std::size_t>(slot - 1)).item; }
  // Whether a slot holds `item` now (a used-up item stays selected but is not held).
  bool holds(int item) const;
  int slotOf(int item) const { return icons_.at(static_cast<std::size_t>(item - 1)).slot; }
  int iconId(int item) const { return icons_.at(static_cast<std::size_t>(item - 1)).id; }
  stage::Point home(int slot) const { return home_.at(static_cast<std::size_t>(slot - 1)); }
  // The icon highlighted last, as an instance name, or empty.
  std::string highlightedIcon() const;

  stage::ClipPtr icon(int item) const;
  stage::ClipPtr marker(int slot) const;

 private:
  struct Slot {
    bool held = false;  // the slot's `free`
    int item = 0;       // its `objId`
  };
  struct Icon {
    int id = 0;    // the icon's own item number once placed
    int slot = 0;  // its `refId`
  };

  stage::ClipPtr strip() const;
  void moveMarker(int slot, stage::Point to);
  void moveIconToMarker(int item, int slot);
  void setPagerEnabled(std::string_view button, std::string_view blocker, bool enabled);
  int firstEmptySlot() const;

  stage::Clip& level_;
  std::array<Slot, kSlots> slots_{};
  std::array<Icon, kItems> icons_{};
  std::array<stage::Point, kSlots> home_{};
  int page_ = 0;   // scount1
  int shift_ = 0;      // scount2
  int backShift_ = 0;  // scount3
  int space_ = 0;  // slot given by the last placement
  std::optional<int> selected_;  // `id` of `dummy`
  int highlighted_ = 0;          // dummyObjMc, as its item number
};

// The two white highlights of a selection.
stage::Glow iconGlow();
stage::Glow slotGlow();

}  // namespace level1
