#pragma once
#include <string_view>

#include "engine/inventory_strip.hpp"
#include "stage/geometry.hpp"

namespace engine {

// Where a level keeps the clips of its inventory strip: the slot markers
// `MARKERn` and the item icons `ICONn` are children of `parent`; slots of
// earlier pages wait at `parked`, outside the strip's window.
struct StripLayout {
  std::string_view parent;
  std::string_view icon;
  std::string_view marker = "pos";
  int slots = 0;
  stage::Point parked{0.45, -428.6};
};

// The strip of the levels looked at by zooming: the strip's full thirty slots.
inline constexpr StripLayout kZoomingStrip{.parent = "storagedevice", .icon = "stobj", .slots = InventoryStrip::kSlots};

}  // namespace engine
