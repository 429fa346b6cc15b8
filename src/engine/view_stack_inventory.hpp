#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/inventory_strip.hpp"
#include "engine/selection_glows.hpp"
#include "stage/clip.hpp"

namespace engine::view_stack {

// The level's strip of ten slots, five shown at a time, with one icon per
// item: the engine's strip bookkeeping with ten slots, on this level's clips.
// Slot markers `pos1`..`pos10` and icons `obj1`..`obj20` are children of the
// level's child `inventory`; the paging buttons and their blockers are
// children of the level.
class Inventory {
 public:
  static constexpr int kSlots = 10;
  static constexpr int kItems = 20;
  static constexpr stage::Point kParked{0.45, -428.6};

  explicit Inventory(stage::Clip& level) : level_(level) {}

  // Start of play: records where the slots rest, empties them and wires the
  // taps of every icon to `onIconTap` with the icon's item number.
  void ready(const std::function<void(int item)>& onIconTap);
  // Leaving the level: nothing is held any more.
  void forget() { strip_ = engine::InventoryStrip(kItems, kSlots); }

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

  // Slots, items and page as the strip keeps them.
  const engine::InventoryStrip& strip() const { return strip_; }
  stage::Point home(int slot) const { return home_.at(static_cast<std::size_t>(slot - 1)); }
  // The icon highlighted last, as an instance name, or empty.
  std::string highlightedIcon() const;

  stage::ClipPtr icon(int item) const;
  stage::ClipPtr marker(int slot) const;

 private:
  stage::ClipPtr stripClip() const;
  void layoutMarkers();
  void moveIconToMarker(int item, int slot);
  void setPagerEnabled(std::string_view button, std::string_view blocker, bool enabled);

  stage::Clip& level_;
  engine::InventoryStrip strip_{kItems, kSlots};
  std::array<stage::Point, kSlots> home_{};
  std::optional<int> selected_;  // `id` of `dummy`
  int highlighted_ = 0;          // dummyObjMc, as its item number
};

}  // namespace engine::view_stack
