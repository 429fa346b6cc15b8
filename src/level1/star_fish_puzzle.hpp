#pragma once
#include "stage/clip.hpp"

namespace level1 {

class Level1;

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
  void starFishPuzFunc3(Level1& level);
  // The stars stand in the order of the clue.
  bool arranged() const;

  int starSwappingVar1_ = 0, starSwappingVar2_ = 0;
  int starCurTarVar1_ = 0, starCurTarVar2_ = 0;
  int starCount_ = 0;
};

}  // namespace level1
