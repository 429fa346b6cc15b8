// How long a front end may sleep: a still screen waits for its next timer,
// not for timeline frames that change nothing or tweens nobody can see.
#include <gtest/gtest.h>

#include "stage_fixture.hpp"

using testing_support::runtimeWith;

namespace {
const char* kClips = testing_support::kStillAndPlaying;
}

TEST(RuntimeIdle, AStillScreenSleepsUntilItsNextTimerAndNothingPendingSleepsForGood) {
  auto rt = runtimeWith(kClips);
  rt->stage().root()->addChild(rt->create("box"));
  rt->advance(10);
  // A negative answer means that nothing is due at all, which differs from 0, where the runtime
  // wants to be advanced at once.
  EXPECT_LT(rt->msUntilDue(), 0) << "only timeline frames pending, and nothing plays";
  auto timer = rt->clock().setTimeout(3000, [] {});
  EXPECT_DOUBLE_EQ(rt->msUntilDue(), 3000);
  rt->advance(1000);
  // The wait is counted from the runtime's own time, which moves only through advance(): 3000 less
  // the 1000 just passed leaves 2000. Cancelling the timer then brings back the negative answer,
  // so a cancelled timer must not wake anyone.
  EXPECT_DOUBLE_EQ(rt->msUntilDue(), 2000);
  rt->clock().cancel(timer);
  EXPECT_LT(rt->msUntilDue(), 0);
}

TEST(RuntimeIdle, APlayingTimelineWakesAtItsNextFrame) {
  auto rt = runtimeWith(kClips);
  auto blink = rt->create("blink");
  rt->stage().root()->addChild(blink);
  rt->advance(10);
  EXPECT_GT(rt->msUntilDue(), 0);
  // The upper bound is one whole frame, because the 10 ms already advanced count towards the frame
  // now running.
  EXPECT_LE(rt->msUntilDue(), 1000 / rt->format().frameRate);
  blink->stop();
  EXPECT_LT(rt->msUntilDue(), 0);
}

TEST(RuntimeIdle, OnlyATweenThatCanBeSeenKeepsTheScreenAwake) {
  struct Case {
    const char* what;
    double x;
    bool visible;
    bool awake;
  };
  // All three boxes get the same tween, and each sleeping case differs from the first in one thing
  // only, the position or the visibility.
  const Case cases[] = {
      {"on the screen", 300, true, true},
      {"parked outside the screen", 3000, true, false},
      {"hidden", 300, false, false},
  };
  for (const auto& c : cases) {
    auto rt = runtimeWith(kClips);
    auto box = rt->create("box");
    box->setPosition(c.x, 100);
    box->setVisible(c.visible);
    rt->stage().root()->addChild(box);
    rt->tweens().pulse(box, 1.2, 0.5, 0.2);
    rt->advance(10);
    // Zero keeps the front end drawing without a pause. The comparison covers both ways: an awake
    // case must give exactly 0, a sleeping one anything else.
    EXPECT_EQ(rt->msUntilDue() == 0, c.awake) << c.what;
  }
}
