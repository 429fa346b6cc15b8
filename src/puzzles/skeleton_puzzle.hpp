#pragma once
#include <string_view>

#include "stage/clip.hpp"

namespace engine::view_stack {
class ViewStack;
}

namespace puzzles {

// The skeleton on its mount ("zs2"): seven loose bones dragged with the
// pointer onto the parts of the skeleton where they belong. What is placed
// is kept by the level, so a new visit shows those bones in place.
class SkeletonPuzzle : public stage::Clip {
 public:
  static constexpr int kBones = 7;
  static constexpr double kCheckDelayMs = 300;

  struct BoneSpot {
    std::string_view area;  // drop area the bone's box must overlap
    std::string_view flag;  // the level's flag of that bone
  };
  // Bone N (1..7): where it goes.
  static BoneSpot spotOf(int bone);

  void init() override;
  std::optional<std::string> field(std::string_view name) const override;

  void formSkeletonFunc1(int bone);

 private:
  void skeletonPuzFunc1();
  void releaseCheck();
  void placeBone(int bone);

  int dragged_ = 0;  // `dummy`: the bone being dragged, 0 for none
};

// The level's side of the skeleton: seven bones placed open its drawer.
void openSkeletonDrawFunc(engine::view_stack::ViewStack& level);

}  // namespace puzzles
