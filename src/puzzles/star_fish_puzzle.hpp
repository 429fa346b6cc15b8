#pragma once
#include "puzzles/swap_choice.hpp"
#include "stage/clip.hpp"

namespace engine::view_stack {
class ViewStack;
}

namespace puzzles {

// Four star-fish on the cupboard's door ("zs9"), swapped two at a time until
// their pictures stand in the order of the second clue paper.
class StarFishPuzzle : public stage::Clip {
 public:
  static constexpr double kTestDelayMs = 300;

  void init() override;
  std::optional<std::string> field(std::string_view name) const override;

  void starFishPuzFunc2(int star);

 private:
  void starFishPuzFunc1();
  void starFishPuzFunc3(engine::view_stack::ViewStack& level);
  // The stars stand in the order of the clue.
  bool arranged() const;

  puzzles::SwapChoice choice_;
};

}  // namespace puzzles
