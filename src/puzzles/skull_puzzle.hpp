#pragma once
#include <vector>

#include "stage/clip.hpp"

namespace engine::view_stack {
class ViewStack;
}

namespace puzzles {

// The doors of the skull cupboard ("zs11"): opened by the bone key, they
// swing open and show six skulls, which the player swaps two at a time.
class SkullCupboardDoors : public stage::Clip {
 public:
  static constexpr double kOpenDelayMs = 300;

  void init() override;

 private:
  void setSkulls();
};

// The skull swaps are kept by the level, so a skull tapped before leaving
// the cupboard is still waiting for its partner on the next visit.
void skullSwappingFunc(engine::view_stack::ViewStack& level, int skull);
// The test after a swap, on the six skulls the swap was made among.
void skullSwappingFunc2(engine::view_stack::ViewStack& level, const std::vector<stage::ClipPtr>& skulls);

}  // namespace puzzles
