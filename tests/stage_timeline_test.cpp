/*
 * Moves clips along their timelines, by jumps and by advancing the clock, and checks frame
 * actions, the lifetime of children and the values between keys. A jump works without the clip
 * being on stage; the playing tests put it under the root first and then let time pass. Children
 * are compared by pointer to tell a kept one from a rebuilt one.
 */
#include <gtest/gtest.h>

#include "stage_fixture.hpp"

using testing_support::runtimeWith;

namespace {

// In room, baseImage is two placements under one name, on frames 2 and 3. Swing animates between
// two keys, slide from its placement line to a single key.
const char* kClips = R"(
symbol box
  graphic square.svg
end

symbol room frames=4
  label 1 intro
  label 2 bg1
  label 3 bg2
  clip strip box frames=2-4 x=10
  clip baseImage box frames=2 x=0
  clip baseImage box frames=3 x=500
  clip door box frames=4
    key 4 x=40
end

symbol swing frames=5 play
  clip leaf box
    key 1 x=0 alpha=1
    key 5 x=100 alpha=0
end

symbol slide frames=5 play
  clip leaf box x=0
    key 5 x=100
end
)";

// Puts a script on every frame that notes its number, so `entries` is the list of frames entered,
// in order.
class Counting : public stage::Clip {
 public:
  void init() override {
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this, f] { entries.push_back(f); });
  }
  std::vector<int> entries;
};

}  // namespace

TEST(Timeline, EntryActionRunsAtEveryEntryIncludingTheFirstButNotWhenStaying) {
  auto rt = runtimeWith(kClips);
  // The class has to be registered before create(), or the cast below would treat some other clip
  // as Counting.
  rt->registerClass("room", [] { return std::make_shared<Counting>(); });
  auto room = std::static_pointer_cast<Counting>(rt->create("room"));
  room->gotoAndStop("bg1");
  room->gotoAndStop("bg1");  // already there: no new entry
  room->gotoAndStop(3);
  room->gotoAndStop("bg1");
  // The 1 comes from creation itself; the repeated jump to bg1 adds nothing.
  EXPECT_EQ(room->entries, (std::vector<int>{1, 2, 3, 2}));
  EXPECT_EQ(room->currentLabel(), "bg1");
}

TEST(Timeline, ChildIsRebuiltWhenItsRangeIsEnteredAndKeptWithinIt) {
  auto rt = runtimeWith(kClips);
  auto room = rt->create("room");
  room->gotoAndStop(2);
  auto strip = room->child("strip");
  // Holding the old child keeps its address in use, so a rebuilt one can't compare equal by
  // chance.
  auto base1 = room->child("baseImage");
  ASSERT_TRUE(strip && base1);
  strip->setX(77);
  base1->setX(33);
  room->gotoAndStop(3);  // another room: a new picture, same strip
  EXPECT_EQ(room->child("strip"), strip);
  // The strip spans frames 2 to 4, so a position set by hand survives the move.
  EXPECT_EQ(room->child("strip")->x(), 77);
  auto base2 = room->child("baseImage");
  ASSERT_TRUE(base2);
  EXPECT_NE(base2, base1);
  EXPECT_EQ(base2->x(), 500);
  room->gotoAndStop(2);  // back: the first room's picture is made anew
  EXPECT_NE(room->child("baseImage"), base1);
  // A rebuilt child takes its x from the placement, not the 33 set on the earlier one.
  EXPECT_EQ(room->child("baseImage")->x(), 0);
  room->gotoAndStop(1);  // outside the strip's range
  EXPECT_EQ(room->child("strip"), nullptr);
  room->gotoAndStop(2);
  // Leaving the range dropped the strip, so the 77 is gone and the placement's 10 is back.
  EXPECT_EQ(room->child("strip")->x(), 10);
}

TEST(Timeline, KeyframesInterpolateLinearlyWhilePlaying) {
  auto rt = runtimeWith(kClips);
  auto swing = rt->create("swing");
  rt->stage().root()->addChild(swing);
  auto leaf = swing->child("leaf");
  EXPECT_EQ(leaf->x(), 0);
  // 30 frames a second: two frame steps in 70 ms.
  rt->advance(70);
  EXPECT_EQ(swing->currentFrame(), 3);
  // Frame 3 is two of the four steps from key 1 to key 5, so x = 0 + 100 * 2/4 and alpha = 1 -
  // 2/4.
  EXPECT_DOUBLE_EQ(leaf->x(), 50);
  EXPECT_DOUBLE_EQ(leaf->alpha(), 0.5);
  rt->advance(34 * 2);
  // 138 ms in all is just past four frames of 33.3 ms, and 172 ms below is past the fifth, which
  // wraps round.
  EXPECT_EQ(swing->currentFrame(), 5);
  EXPECT_DOUBLE_EQ(leaf->x(), 100);
  rt->advance(34);
  EXPECT_EQ(swing->currentFrame(), 1) << "a playing clip loops";
}

TEST(Timeline, OneKeyAnimatesFromThePlacementLine) {
  auto rt = runtimeWith(kClips);
  auto slide = rt->create("slide");
  rt->stage().root()->addChild(slide);
  rt->advance(70);
  EXPECT_EQ(slide->currentFrame(), 3);
  // The x=0 of the placement serves as the value at frame 1, giving the same halfway point as two
  // keys would.
  EXPECT_DOUBLE_EQ(slide->child("leaf")->x(), 50);
}

TEST(Timeline, StoppedClipStaysAndUnknownLabelChangesNothing) {
  auto rt = runtimeWith(kClips);
  auto room = rt->create("room");
  rt->stage().root()->addChild(room);
  rt->advance(1000);
  EXPECT_EQ(room->currentFrame(), 1) << "clips rest on their first frame unless told to play";
  room->gotoAndStop("nowhere");
  EXPECT_EQ(room->currentFrame(), 1);
  room->gotoAndPlay(2);
  rt->advance(34);
  // The jump lands on 2, and 34 ms is enough for one step more.
  EXPECT_EQ(room->currentFrame(), 3);
}

TEST(Timeline, WidthAndHeightScale) {
  auto rt = runtimeWith(kClips);
  auto box = rt->create("box");
  EXPECT_DOUBLE_EQ(box->width(), 100);
  box->setWidth(250);
  box->setHeight(50);
  // The picture is 100 wide, so setting a width of 250 becomes a scale of 250 / 100.
  EXPECT_DOUBLE_EQ(box->scaleX(), 2.5);
  EXPECT_DOUBLE_EQ(box->scaleY(), 0.5);
  EXPECT_DOUBLE_EQ(box->height(), 50);
}

TEST(Timeline, ChildOutlivingItsParentHasNoParent) {
  auto rt = runtimeWith(kClips);
  stage::ClipPtr strip;
  {
    // Room is the only owner of the parent, so it dies at the end of this block while strip lives
    // on. The child's link back must be cleared then, since a plain pointer would dangle.
    auto room = rt->create("room");
    room->gotoAndStop(2);
    strip = room->child("strip");
  }
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->parent(), nullptr);
  EXPECT_FALSE(strip->onStage());
  strip->removeFromParent();  // harmless
}

TEST(Timeline, NestedClipStartsWithItsWholeAncestryInPlace) {
  // A scene clip deep inside a room reaches its level as it starts.
  auto rt = runtimeWith(R"(
symbol box
  graphic square.svg
end
symbol holder
  clip inner box
end
symbol level frames=2
  clip picture holder frames=2
end
)");
  std::vector<std::string> ancestry;
  // Writes down its chain of ancestors, nearest first, at the moment init() runs.
  struct Probe : stage::Clip {
    std::vector<std::string>* out = nullptr;
    void init() override {
      std::string chain;
      for (auto* p = parent(); p; p = p->parent()) chain += p->name() + "/";
      out->push_back(chain);
    }
  };
  rt->registerClass("box", [&] {
    auto p = std::make_shared<Probe>();
    p->out = &ancestry;
    return p;
  });
  auto level = rt->create("level");
  level->setName("lvl");
  level->gotoAndStop(2);
  // One box is made, and it already sees both levels; were the holder attached after its children
  // started, "lvl/" would be absent.
  EXPECT_EQ(ancestry, (std::vector<std::string>{"picture/lvl/"}));
}
