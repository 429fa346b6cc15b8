#pragma once
#include "stage/clip.hpp"
#include "stage/clock.hpp"

namespace shell {

// A clip that moves its own children in steps on the game clock rather than
// on the timeline, so that it sets its own pace: quick while something plays
// out, slow once only an ambient motion is left, and not at all when it has
// settled. Between steps the front end may sleep. Steps fall on a fixed grid
// from the start, so that clips started together wake the screen together.
class PacedClip : public stage::Clip {
 public:
  // Milliseconds since the motion started.
  double elapsedMs() const;

 protected:
  // One timeline frame of the stage, the pace of a motion that plays out.
  double frameStepMs() const;
  // Starts the steps (again, from zero); the first runs at once.
  void startSteps();
  // Moves the children to where they are `ms` after the start, and says when
  // the next step is due: the number of milliseconds to wait, or a negative
  // number when the clip has settled and needs no more steps.
  virtual double step(double ms) = 0;

 private:
  void runStep();

  stage::Micros started_ = 0;
  stage::TimerId next_;
};

}  // namespace shell
