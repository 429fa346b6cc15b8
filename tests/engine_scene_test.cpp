/*
 * Checks the clips inside rooms and panels: how taps change them, which flags they leave in the
 * level and how a rebuilt clip finds its state again. Clips are discarded with their room, so
 * progress lasts only if it was written to a flag; the tests jump to bg2 and back to tell the two
 * apart. The last test runs content steps and conditions directly, without a clip.
 */
#include <gtest/gtest.h>

#include "engine/scene_clip.hpp"
#include "engine_fixture.hpp"

using engine_testing::SmallGame;

TEST(EngineSceneClips, AStepTriggerRecordsItsStepAndTheRebuiltClipShowsIt) {
  SmallGame g;
  ASSERT_TRUE(g.tap("@level/hit2"));
  g.wait(1000);
  ASSERT_TRUE(g.tap("@level/baseImage/holder/zs1"));
  EXPECT_TRUE(g.flag("pan1"));
  EXPECT_EQ(g.frameOf("baseImage/holder"), 2);
  EXPECT_EQ(g.get("@level/baseImage/holder/thing5.hand"), "true");
  g.level->gotoAndStop("bg2");
  g.level->gotoAndStop("bg1");
  EXPECT_EQ(g.frameOf("baseImage/holder"), 2);
  EXPECT_EQ(g.get("@level/baseImage/holder/thing5.visible"), "true");
}

// The flag is set from outside, with no press, to show that the lock reads it when it is built and
// not while it stands.
TEST(EngineSceneClips, AUsedHotspotShowsItsAfterStateWhenBuiltAgain) {
  SmallGame g;
  g.level->flags().set("use1");
  EXPECT_EQ(g.frameOf("baseImage/lock"), 1);  // nothing reads the flag until the room is built
  g.level->gotoAndStop("bg2");
  g.level->gotoAndStop("bg1");
  EXPECT_EQ(g.frameOf("baseImage/lock"), 2);
}

TEST(EngineSceneClips, ATapCounterCountsItsTapsFromEachEntryAndStopsWhenDone) {
  SmallGame g;
  g.level->phitfun(1);
  g.wait(1000);
  auto gong = std::dynamic_pointer_cast<engine::SceneClip>(g.at("baseImage/gong"));
  ASSERT_TRUE(gong);
  ASSERT_TRUE(g.tap("@level/baseImage/gong/zs1"));
  ASSERT_TRUE(g.tap("@level/baseImage/gong/zs1"));
  EXPECT_EQ(gong->tapsCounted(), 2);
  EXPECT_TRUE(g.at("baseImage/gong/zs1")->playing());  // each tap plays the child
  // Leaving the room loses the count.
  g.level->gotoAndStop("bg2");
  // The new gong starts from zero. Had the first two taps been kept, the next single tap would
  // already have set pan2.
  g.level->gotoAndStop("bg1");
  g.level->phitfun(1);
  g.wait(1000);
  ASSERT_TRUE(g.tap("@level/baseImage/gong/zs1"));
  ASSERT_TRUE(g.tap("@level/baseImage/gong/zs1"));
  EXPECT_FALSE(g.flag("pan2"));
  ASSERT_TRUE(g.tap("@level/baseImage/gong/zs1"));
  EXPECT_TRUE(g.flag("pan2"));
  // Fetched again because the rebuild made a new object; `gong` still points to the discarded one.
  auto after = std::dynamic_pointer_cast<engine::SceneClip>(g.at("baseImage/gong"));
  ASSERT_TRUE(g.tap("@level/baseImage/gong/zs1"));
  EXPECT_EQ(after->tapsCounted(), 3);  // taps after the last one do not count
}

TEST(EngineSceneClips, ATapSequenceStartsOverOnAWrongTapAndOpensOnTheRightOrder) {
  SmallGame g;
  g.level->phitfun(1);
  g.wait(1000);
  auto seq = std::dynamic_pointer_cast<engine::SceneClip>(g.at("baseImage/seq"));
  ASSERT_TRUE(seq);
  ASSERT_TRUE(g.tap("@level/baseImage/seq/s1"));
  EXPECT_EQ(g.get("@level/baseImage/seq/s1.glow"), "true");
  ASSERT_TRUE(g.tap("@level/baseImage/seq/s2"));  // wrong: s1 was wanted twice
  // The wrong tap sends the sequence back to its beginning and is not taken as a first step, so
  // all three taps are needed again: s1, s1, s2.
  EXPECT_EQ(seq->sequencePosition(), 0);
  EXPECT_EQ(g.get("@level/baseImage/seq/s1.glow"), "false");
  EXPECT_EQ(g.get("@level/baseImage/seq/s2.glow"), "false");
  for (auto piece : {"s1", "s1", "s2"}) ASSERT_TRUE(g.tap(std::string("@level/baseImage/seq/") + piece));
  EXPECT_TRUE(g.flag("pan3"));
  EXPECT_EQ(g.frameOf("baseImage/seq"), 1);
  // The flag is set with the last tap, but the picture changes exactly 300 ms later.
  g.wait(299);
  EXPECT_EQ(g.frameOf("baseImage/seq"), 1);
  g.wait(1);
  EXPECT_EQ(g.frameOf("baseImage/seq"), 2);
}

TEST(EngineSceneClips, ADelayedStepOfAClipThatIsGoneStillSetsTheLevel) {
  SmallGame g;
  g.level->phitfun(1);
  g.wait(1000);
  // The taps set everything the level needs to remember; the picture change is still pending when
  // the room is left.
  for (auto piece : {"s1", "s1", "s2"}) ASSERT_TRUE(g.tap(std::string("@level/baseImage/seq/") + piece));
  g.level->gotoAndStop("bg2");  // the clip is discarded before its 300 ms step
  g.wait(400);
  g.level->gotoAndStop("bg1");
  EXPECT_EQ(g.frameOf("baseImage/seq"), 2);  // from the flag
}

TEST(EngineSceneClips, ClipsOfAPanelMadeWithTheLevelAreWiredToIt) {
  SmallGame g;
  // Neither panel has been opened yet, so the wiring cannot depend on a panel being shown.
  EXPECT_EQ(g.get("@level/panel1/inner/zs1.hand"), "true");
  EXPECT_EQ(g.get("@level/panel2/hitstobj4.hand"), "true");
}

TEST(EngineContentSteps, NextFrameCountersAndTheirConditions) {
  SmallGame g;
  auto lock = g.at("baseImage/lock");
  // Run with no clip as the source, which works because these steps name their target through the
  // room or a counter.
  g.level->run(engine::Actions{engine::nextFrame(engine::inRoom("lock"))}, nullptr);
  EXPECT_EQ(lock->currentFrame(), 2);
  EXPECT_FALSE(lock->playing());
  g.level->run(engine::Actions{engine::nextFrame(engine::inRoom("lock"))}, nullptr);
  EXPECT_EQ(lock->currentFrame(), 2);  // the last frame has no next one
  EXPECT_FALSE(g.level->holds(engine::countIs("kk7", 1), nullptr));
  // kk7 starts at 0 and the steps of one list run in turn, so two counts give 2.
  g.level->run(engine::Actions{engine::count("kk7"), engine::count("kk7")}, nullptr);
  EXPECT_EQ(g.field("kk7"), "2");
  // A list holds only if each of its conditions does. The count is met in both calls, so the room
  // alone decides the second.
  EXPECT_TRUE(g.level->holds(engine::Conditions{engine::countIs("kk7", 2), engine::roomIs("bg1")}, nullptr));
  EXPECT_FALSE(g.level->holds(engine::Conditions{engine::countIs("kk7", 2), engine::roomIs("bg2")}, nullptr));
}
