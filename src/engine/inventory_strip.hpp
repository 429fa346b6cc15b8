#pragma once
#include <optional>
#include <vector>

namespace engine {

// The bookkeeping of the paged inventory strip: its slots (30 unless the
// level has fewer) shown five at a time, items packed in the order they were
// taken, and the page. It knows nothing of clips; the level moves the slot
// and icon clips after it.
class InventoryStrip {
 public:
  static constexpr int kSlots = 30;
  static constexpr int kPerPage = 5;
  static constexpr int kLastPage = 5;

  struct Slot {
    int free = 0;      // 1 when taken
    int objectId = 0;  // the item in it, or 0
  };
  struct Move {
    int item;
    int slot;
  };

  explicit InventoryStrip(int itemCount, int slotCount = kSlots);

  // Takes the first empty slot and returns its number; 0 when none is empty.
  int getfreespace();
  // Puts item `id` into the first empty slot; returns the slot or 0.
  int addstorage(int id);
  bool holds(int id) const;
  // Empties the slot of item `id` (the caller then closes the gap).
  void release(int id);
  // Closes the gap left by a removal: every item after it moves down one slot.
  std::vector<Move> closeGap();

  // Paging. `nextPage` always enables the previous arrow; `prevPage` on page
  // 1 disables it and on page 0 does nothing.
  void nextPage();
  bool prevPage();  // false when nothing changed
  // The next arrow for the current page: enabled exactly when the first slot
  // of the following page holds an item; nullopt on pages 4 and 5, and where
  // the strip has no following page (no change).
  std::optional<bool> nextArrowEnabled() const;

  // Where slot i stands on the current page: nullopt when parked, else the
  // number of the home position it takes.
  std::optional<int> homeOf(int slot) const;

  const Slot& slot(int i) const { return slots_[static_cast<std::size_t>(i - 1)]; }
  int refid(int id) const;  // slot recorded for item `id`, 0 if never placed
  int page() const { return page_; }
  int scount2() const { return scount2_; }
  int scount3() const { return scount3_; }
  int space() const { return space_; }
  int itemCount() const { return static_cast<int>(refid_.size()) - 1; }
  int slotCount() const { return static_cast<int>(slots_.size()); }

 private:
  Slot& at(int i) { return slots_[static_cast<std::size_t>(i - 1)]; }

  std::vector<Slot> slots_;
  std::vector<int> refid_;  // by item id, from 1
  int page_ = 0;
  int scount2_ = 0, scount3_ = 0;
  int space_ = 0;
};

}  // namespace engine
