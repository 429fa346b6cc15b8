#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace shell {

constexpr int kSlotCount = 18;

// The text field a label slot fills on a screen (the main clip's current
// label): a path below the main clip, or below the running level.
struct SlotTarget {
  bool inLevel = false;
  std::string path;
};
std::optional<SlotTarget> slotTarget(int slot, std::string_view screen);

// The shell field that holds slot N's key: getstring, getstring1, then
// getstring3 to getstring18 (getstring2 belongs to no slot).
std::string slotFieldName(int slot);

}  // namespace shell
