/*
 * Keeps slots_ (which item is where) and refid_ (where each item was last put) in step. Slots and
 * items are both numbered from 1. A removal takes two calls: release(), then closeGap(), whose
 * moves tell the caller which items changed slot.
 */
#include "engine/inventory_strip.hpp"

namespace engine {

// refid_ has one entry more than there are items, so an id indexes it directly and entry 0 stays
// unused.
InventoryStrip::InventoryStrip(int itemCount, int slotCount)
    : slots_(static_cast<std::size_t>(slotCount < 0 ? 0 : slotCount)),
      refid_(static_cast<std::size_t>(itemCount < 0 ? 1 : itemCount + 1), 0) {}

int InventoryStrip::getfreespace() {
  for (int i = 1; i <= slotCount(); ++i) {
    if (at(i).free == 0) {
      at(i).free = 1;
      return i;
    }
  }
  return 0;
}

int InventoryStrip::addstorage(int id) {
  if (id < 1 || id > itemCount()) return 0;
  space_ = getfreespace();
  if (space_ == 0) return 0;
  refid_[static_cast<std::size_t>(id)] = space_;
  at(space_).objectId = id;
  return space_;
}

int InventoryStrip::refid(int id) const {
  if (id < 1 || id > itemCount()) return 0;
  return refid_[static_cast<std::size_t>(id)];
}

// release() leaves refid_ as it was, so the slot's content must be compared too: after item 2
// leaves slot 1 and item 5 moves in, refid(2) is still 1.
bool InventoryStrip::holds(int id) const {
  int s = refid(id);
  return s != 0 && slot(s).free == 1 && slot(s).objectId == id;
}

void InventoryStrip::release(int id) {
  if (!holds(id)) return;
  Slot& s = at(refid(id));
  s.free = 0;
  s.objectId = 0;
}

// Each round moves one item into the first empty slot. With 7, empty, 8, 9 the moves are 8 to slot
// 2, then 9 to slot 3. Two empty slots in a row stop it, so close each gap before the next
// release.
std::vector<InventoryStrip::Move> InventoryStrip::closeGap() {
  std::vector<Move> moves;
  for (int round = 0; round < slotCount(); ++round) {
    int e = 0;
    for (int i = 1; i <= slotCount(); ++i)
      if (at(i).free == 0) {
        e = i;
        break;
      }
    if (e == 0 || e == slotCount()) break;
    Slot& next = at(e + 1);
    if (next.free != 1) continue;
    int j = next.objectId;
    at(e) = {1, j};
    next = {};
    if (j >= 1 && j <= itemCount()) refid_[static_cast<std::size_t>(j)] = e;
    moves.push_back({j, e});
  }
  return moves;
}

void InventoryStrip::nextPage() {
  if (page_ < kLastPage) ++page_;
  scount2_ = kPerPage * page_;
}

bool InventoryStrip::prevPage() {
  if (page_ < 1) return false;
  // From page 2 this gives scount3 5 and scount2 6, the first slot of page 1.
  scount3_ = kPerPage * (page_ - 1);
  scount2_ = scount3_ + 1;
  --page_;
  return true;
}

std::optional<bool> InventoryStrip::nextArrowEnabled() const {
  int first = kPerPage * (page_ + 1) + 1;
  if (page_ > 3 || first > slotCount()) return std::nullopt;
  return slot(first).free == 1;
}

// On page 1, slot 7 takes home 2 and slot 3 is parked. Slots of later pages get numbers above 5.
std::optional<int> InventoryStrip::homeOf(int s) const {
  int offset = kPerPage * page_;
  if (s <= offset) return std::nullopt;
  return s - offset;
}

}  // namespace engine
