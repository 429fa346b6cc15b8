/*
 * Drives the clock by hand with advanceTo and records what the callbacks do, which makes timer
 * order and timing exact without real waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/clock.hpp"

using stage::Clock;

TEST(Clock, EventsAtOneInstantRunInTheOrderTheyWereScheduled) {
  Clock c;
  std::string log;
  c.setTimeout(10, [&] { log += "a"; });
  c.setTimeout(5, [&] { log += "b"; });
  c.setTimeout(10, [&] { log += "c"; });
  // The end time is included: the timers due at 10 ms run, after the one due at 5.
  c.advanceTo(stage::msToMicros(10));
  EXPECT_EQ(log, "bac");
}

TEST(Clock, ZeroDelayRunsAfterTheCurrentHandlerAndBeforeLaterEvents) {
  Clock c;
  std::string log;
  c.setTimeout(1, [&] {
    c.setTimeout(0, [&] { log += "zero "; });
    log += "handler ";
  });
  c.setTimeout(2, [&] { log += "later"; });
  c.advanceTo(stage::msToMicros(5));
  EXPECT_EQ(log, "handler zero later");
}

TEST(Clock, IntervalRepeatsUntilItCancelsItself) {
  Clock c;
  int ticks = 0;
  stage::TimerId id;
  id = c.setInterval(1000, [&] {
    // The callback captures `id` by reference because it is assigned only once setInterval
    // returns. The third tick cancels, though 10000 ms has room for ten.
    if (++ticks == 3) c.cancel(id);
  });
  c.advanceTo(stage::msToMicros(10000));
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(c.pending(id));
}

TEST(Clock, CancelledTimerNeverRunsAndTimeStillMoves) {
  Clock c;
  bool ran = false;
  auto id = c.setTimeout(100, [&] { ran = true; });
  EXPECT_TRUE(c.pending(id));
  c.cancel(id);
  c.cancel(id);  // twice is harmless
  c.advanceTo(stage::msToMicros(500));
  EXPECT_FALSE(ran);
  EXPECT_EQ(c.now(), stage::msToMicros(500));
}

TEST(Clock, EachEventSeesItsOwnTime) {
  Clock c;
  std::vector<double> seen;
  // Callbacks read the clock while it advances, so they see 100, 200 and 300, not the target 1000.
  for (double ms : {300.0, 100.0, 200.0}) c.setTimeout(ms, [&] { seen.push_back(c.nowMs()); });
  c.advanceTo(stage::msToMicros(1000));
  EXPECT_EQ(seen, (std::vector<double>{100, 200, 300}));
}
