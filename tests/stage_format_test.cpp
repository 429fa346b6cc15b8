// The stage's size and pace are the game's to choose: the runtime steps
// timelines and judges what is on the stage by the format it was given.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/zoom.hpp"
#include "stage/runtime.hpp"
#include "stage_fixture.hpp"

namespace {

// Goes through the same path as a game's own format. A refused format throws out of this call, so
// the caller gets no runtime.
std::unique_ptr<stage::Runtime> runtimeOf(const stage::StageFormat& format) {
  return testing_support::runtimeWith(testing_support::kStillAndPlaying, 1, format);
}

TEST(StageFormat, TimelinesStepAtTheGivenFrameRate) {
  for (double rate : {10.0, 30.0, 60.0}) {
    auto rt = runtimeOf({400, 300, rate});
    auto blink = rt->create("blink");
    rt->stage().root()->addChild(blink);
    // One frame lasts 1000 / rate ms. At 10 frames a second that is 100 ms, so advancing 99 ms
    // must leave the clip on frame 1 and one more ms must bring frame 2. The wait that follows is
    // again a whole frame, compared with a tolerance of 1 ms because 1000 / 30 has no exact value.
    const double frameMs = 1000 / rate;
    rt->advance(frameMs - 1);
    EXPECT_EQ(blink->currentFrame(), 1) << rate;
    rt->advance(1);
    EXPECT_EQ(blink->currentFrame(), 2) << rate;
    EXPECT_NEAR(rt->msUntilDue(), frameMs, 1) << rate;
  }
}

TEST(StageFormat, WhatATweenMovesIsSeenOnlyInsideTheGivenSize) {
  struct Case {
    stage::StageFormat format;
    double x;
    bool awake;
  };
  // The last two cases put the box at the same x of 600 and differ only in the stage. It lies past
  // the edge of a stage 400 wide and inside one 1600 wide, so a size fixed in the runtime would
  // fail one of them.
  const Case cases[] = {
      {{400, 300, 30}, 300, true},
      {{400, 300, 30}, 600, false},
      {{1600, 900, 30}, 600, true},
  };
  for (const auto& c : cases) {
    auto rt = runtimeOf(c.format);
    auto box = rt->create("box");
    box->setPosition(c.x, 100);
    rt->stage().root()->addChild(box);
    rt->tweens().pulse(box, 1.2, 0.5, 0.2);
    rt->advance(10);
    EXPECT_EQ(rt->msUntilDue() == 0, c.awake) << c.format.width << " wide, box at " << c.x;
  }
}

TEST(StageFormat, AStageOfNoSizeOrPaceIsRefused) {
  // The last entry shows that a rate above zero is not enough, since half a frame a second is
  // refused too.
  const stage::StageFormat bad[] = {{0, 300, 30}, {400, -1, 30}, {400, 300, 0}, {400, 300, 0.5}};
  for (const auto& f : bad)
    EXPECT_THROW(runtimeOf(f), std::invalid_argument) << f.width << "x" << f.height << " at " << f.frameRate;
}

TEST(StageFormat, AZoomCentresOnTheMiddleOfTheGivenStage) {
  auto rt = runtimeOf({800, 600, 30});
  auto box = rt->create("box");
  const stage::Rect own = box->localBounds();
  const auto t = engine::pcenterOn2(*box, {10, 20}, 3);
  // The box's own point (10, 20) has to land on the stage's middle, (400, 300). At three times the
  // size that point lies (30, 60) from the box's origin, so the origin goes to (370, 240).
  EXPECT_DOUBLE_EQ(t.x, 400 - 30);
  EXPECT_DOUBLE_EQ(t.y, 300 - 60);
  EXPECT_DOUBLE_EQ(t.width, own.w * 3);
  EXPECT_DOUBLE_EQ(t.height, own.h * 3);
}

}  // namespace
