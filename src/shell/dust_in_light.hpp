#pragma once
#include <memory>
#include <vector>

#include "shell/paced_clip.hpp"

namespace shell {

// Specks of dust drifting in the daylight of the escape screen: each circles
// its own place on slow, unequal periods and twinkles, brightening with the
// dawn. It outlasts the sunrise at a slow pace, then comes to rest too: on
// the software renderer every step repaints the whole screen, which costs
// close to half a core at eight steps a second, too much for a screen that
// may be left open.
class DustInLight : public PacedClip {
 public:
  // Four frames of the stage a step, so that the dust wakes the screen
  // only when the motions beside it do.
  static constexpr int kFramesPerStep = 4;
  static constexpr double kDriftMs = 20000;

  void init() override;

 protected:
  double step(double ms) override;

 private:
  struct Mote {
    std::shared_ptr<stage::Clip> clip;
    double x, y, alpha;
    int number;  // from its name, so that no two specks move in step
  };
  std::vector<Mote> motes_;
};

}  // namespace shell
