#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/inventory_strip.hpp"
#include "engine/selection_glows.hpp"
#include "engine/strip_layout.hpp"
#include "engine/view_stack_design.hpp"
#include "stage/clip.hpp"

namespace engine::view_stack {

// The level's strip, five slots shown at a time, with one icon per item:
// the engine's strip bookkeeping on the clips its layout names. The paging
// buttons and their blockers are children of the level.
class Inventory {
 public:
  Inventory(stage::Clip& level, const engine::StripLayout& layout, int items, const Controls& controls)
      : level_(level),
        layout_(layout),
        controls_(controls),
        items_(items),
        strip_(items, layout.slots),
        home_(static_cast<std::size_t>(layout.slots)) {}

  const engine::StripLayout& layout() const { return layout_; }
  int items() const { return items_; }

  // Start of play: records where the slots rest, empties them and wires the
  // taps of every icon to `onIconTap` with the icon's item number.
  void ready(const std::function<void(int item)>& onIconTap);
  // Leaving the level: nothing is held any more.
  void forget() { strip_ = engine::InventoryStrip(items_, layout_.slots); }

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
  std::string iconName(int item) const;
  void layoutMarkers();
  void moveIconToMarker(int item, int slot);
  void setPagerEnabled(std::string_view button, std::string_view blocker, bool enabled);

  stage::Clip& level_;
  const engine::StripLayout& layout_;
  const Controls& controls_;
  int items_;
  engine::InventoryStrip strip_;
  std::vector<stage::Point> home_;
  std::optional<int> selected_;  // `id` of `dummy`
  int highlighted_ = 0;          // dummyObjMc, as its item number
};

}  // namespace engine::view_stack
