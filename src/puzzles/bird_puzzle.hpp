#pragma once
#include "stage/clip.hpp"

namespace puzzles {

// Four birds on their stands ("zs4"): with the bird card seen, opening the
// wings of the first and third and closing those of the others solves it.
class BirdPuzzle : public stage::Clip {
 public:
  void init() override { birdWingsFunc1(); }

  void birdWingsFunc2(int bird);

 private:
  void birdWingsFunc1();
  void birdWingsFunc3();
};

}  // namespace puzzles
