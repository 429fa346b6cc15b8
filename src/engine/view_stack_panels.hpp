#pragma once

namespace engine::view_stack {

class ViewStack;

// Selecting an icon, and the close-up panels of the five items that have one.
class ItemPanels {
 public:
  static constexpr double kOpenX = 529, kOpenY = 318;
  static constexpr double kClosedX = 529, kClosedY = 1500;
  static constexpr double kSlideSeconds = 0.5;

  explicit ItemPanels(ViewStack& level) : level_(level) {}

  void selectFunc(int item);
  void closeFunc(int item);
  // A tap on the panel's tappable part (a clue paper, the butterfly box).
  void openPart(int item);

 private:
  void wireParts();

  ViewStack& level_;
};

}  // namespace engine::view_stack
