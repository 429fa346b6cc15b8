#pragma once
#include <memory>
#include <optional>
#include <string>

#include "stage/clip.hpp"
#include "stage/geometry.hpp"

namespace stage {

class Runtime;

// The root of the display list and the place where the pointer comes in.
// Coordinates are design units of the stage (its StageFormat).
class Stage {
 public:
  explicit Stage(Runtime& rt);

  const std::shared_ptr<Clip>& root() const { return root_; }
  // The topmost object that catches the pointer at `p`: visible, with a
  // mouse-enabled ancestor chain; alpha does not matter.
  std::shared_ptr<Clip> hitTest(Point p) const;

  void pointerDown(Point p);
  void pointerMove(Point p);
  void pointerUp(Point p);
  Point pointer() const { return pointer_; }
  bool pointerIsDown() const { return down_; }

  // The clip follows the pointer until stopDrag.
  void startDrag(const std::shared_ptr<Clip>& clip, bool lockCenter = false);
  void stopDrag();
  std::shared_ptr<Clip> dragged() const { return drag_.lock(); }

  // The cursor the desktop should show now.
  bool handCursorWanted() const;

  // Something visible changed since the last frame was drawn.
  bool dirty() const { return dirty_; }
  void markDirty() { dirty_ = true; }
  void clearDirty() { dirty_ = false; }

 private:
  void bubble(const std::shared_ptr<Clip>& target, EventType type, Point p);

  Runtime& rt_;
  std::shared_ptr<Clip> root_;
  Point pointer_;
  bool down_ = false;
  std::weak_ptr<Clip> pressed_;
  std::weak_ptr<Clip> over_;
  std::weak_ptr<Clip> drag_;
  Point dragOffset_;
  bool dirty_ = true;
};

}  // namespace stage
