/*
 * Answers questions about a level's design tables by scanning them from the front. The lookups
 * share one search, so the first row with a matching key wins and a missing one gives null, false,
 * empty or zero. Pointers returned point into the design's own vectors and hold only while those
 * stay unchanged.
 */
#include "engine/view_stack_design.hpp"

#include <algorithm>

namespace engine::view_stack {

namespace {

template <class Row, class Key>
const Row* rowWhere(const std::vector<Row>& rows, Key Row::*field, const Key& key) {
  auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.*field == key; });
  return it == rows.end() ? nullptr : &*it;
}

}  // namespace

const ViewInfo* Design::viewNamed(std::string_view label) const { return rowWhere(views, &ViewInfo::label, label); }

bool Design::isRoomView(std::string_view label) const { return roomNamed(label) != nullptr; }

const RoomView* Design::roomNamed(std::string_view label) const { return rowWhere(rooms, &RoomView::room, label); }

std::string_view Design::hotspotTarget(std::string_view room, int hotspot) const {
  const RoomView* r = rowWhere(rooms, &RoomView::room, room);
  // Hotspots count from 1: with three targets, hotspot 3 reads index 2, while 0 and 4 give an
  // empty label.
  if (!r || hotspot < 1 || hotspot > static_cast<int>(r->targets.size())) return {};
  return r->targets[static_cast<std::size_t>(hotspot - 1)];
}

int Design::hotspotCount(std::string_view room) const {
  const RoomView* r = rowWhere(rooms, &RoomView::room, room);
  return r ? static_cast<int>(r->targets.size()) : 0;
}

const GroupCheck* Design::groupCheckNamed(std::string_view name) const {
  return rowWhere(groupChecks, &GroupCheck::name, name);
}

const PanelItem* Design::panelItem(int item) const { return rowWhere(panelItems, &PanelItem::item, item); }

}  // namespace engine::view_stack
