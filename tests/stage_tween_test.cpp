/*
 * Runs tweens against the runtime's own clock, so times are exact and no test waits. A tween
 * changes a clip's properties as time advances and calls its callback once the end value is in
 * place. Tweens and timers share that clock, which fixes their order.
 */
#include <gtest/gtest.h>

#include "stage_fixture.hpp"

using testing_support::runtimeWith;

namespace {
const char* kClips = R"(
symbol box
  graphic square.svg
end
)";
}

TEST(Tween, ReachesTheTargetAtTheEndAndThenCompletes) {
  auto rt = runtimeWith(kClips);
  auto box = rt->create("box");
  double xAtCompletion = -1;
  rt->tweens().to(box, 1.0, {.x = 100.0, .alpha = 0.0}, [&] { xAtCompletion = box->x(); });
  rt->advance(500);
  EXPECT_GT(box->x(), 50) << "eased out: more than half the way at half the time";
  EXPECT_LT(box->x(), 100);
  // Still the starting -1, so the callback has not run; later the 100 shows the final x was
  // written before it.
  EXPECT_EQ(xAtCompletion, -1);
  rt->advance(500);
  EXPECT_EQ(xAtCompletion, 100);
  EXPECT_EQ(box->alpha(), 0);
  EXPECT_FALSE(rt->tweens().isTweening(box.get()));
}

TEST(Tween, CompletionIsOrderedWithTimers) {
  auto rt = runtimeWith(kClips);
  auto box = rt->create("box");
  std::string log;
  rt->clock().setTimeout(999, [&] { log += "before "; });
  rt->tweens().to(box, 1.0, {.y = 10.0}, [&] { log += "tween "; });
  rt->clock().setTimeout(1001, [&] { log += "after"; });
  // One long step covers 999, 1000 and 1001 ms, so the callbacks must run by due time and not all
  // timers first.
  rt->advance(2000);
  EXPECT_EQ(log, "before tween after");
}

TEST(Tween, NewTweenTakesOverAPropertyAndTheOldOneNeverCompletes) {
  auto rt = runtimeWith(kClips);
  auto box = rt->create("box");
  bool firstDone = false, secondDone = false;
  rt->tweens().to(box, 1.0, {.x = 500.0}, [&] { firstDone = true; });
  rt->advance(200);
  rt->tweens().to(box, 0.5, {.x = 0.0}, [&] { secondDone = true; });
  rt->advance(2000);
  // The first tween would have ended at 1000 ms, well inside the 2200 ms that pass.
  EXPECT_FALSE(firstDone);
  EXPECT_TRUE(secondDone);
  EXPECT_EQ(box->x(), 0);
}

TEST(Tween, WidthAndHeightAreReachedByScaling) {
  auto rt = runtimeWith(kClips);
  auto box = rt->create("box");
  rt->tweens().to(box, 1.0, {.width = 600.0, .height = 300.0});
  rt->advance(1000);
  // The box is 100 by 100, so 600 by 300 means scales of 6 and 3.
  EXPECT_DOUBLE_EQ(box->scaleX(), 6);
  EXPECT_DOUBLE_EQ(box->scaleY(), 3);
}

TEST(Tween, PulseStaysBetweenRestAndPeakAndRestsBetweenPulses) {
  auto rt = runtimeWith(kClips);
  auto box = rt->create("box");
  rt->tweens().pulse(box, 1.2, 0.5, 0.2);
  double top = 1;
  // Sixty steps of 20 ms make one cycle of 1.2 s: 0.5 s up, 0.5 s down and 0.2 s of rest.
  for (int i = 0; i < 60; ++i) {
    rt->advance(20);
    EXPECT_GE(box->scaleX(), 1.0 - 1e-9);
    EXPECT_LE(box->scaleX(), 1.2 + 1e-9);
    top = std::max(top, box->scaleX());
  }
  EXPECT_GT(top, 1.19);
  // 1.0 s into the cycle of 1.2 s the arrow rests at its size.
  auto rt2 = runtimeWith(kClips);
  auto b2 = rt2->create("box");
  rt2->tweens().pulse(b2, 1.2, 0.5, 0.2);
  rt2->advance(1100);
  EXPECT_DOUBLE_EQ(b2->scaleX(), 1.0);
  rt2->tweens().killTweensOf(b2.get());
  // At 1400 ms a live pulse would be 200 ms into its next rise, so a scale of 1 shows it was
  // stopped.
  rt2->advance(300);
  EXPECT_DOUBLE_EQ(b2->scaleX(), 1.0);
}
