// The level's five puzzles: their solutions, the moves that do not solve,
// and what carries over from one visit of their view to the next.
#include <gtest/gtest.h>

#include <sstream>

#include "level1_fixture.hpp"

namespace {

using level1_testing::Level1Game;

// ---------------------------------------------------------------- snake

struct SnakeGame : Level1Game {
  // Opens the snake's close-up from the first room view, which is where every game starts.
  SnakeGame() { EXPECT_TRUE(tap("@level/bg1_hit1")); }
  // A swap is two taps, and the second is skipped if the first does not land. The result only says
  // that both taps landed: a pair the puzzle rejects returns true as well.
  bool swap(int a, int b) {
    return tap("@level/snakePuz/snakePuz/snakePuz1/s" + std::to_string(a)) &&
           tap("@level/snakePuz/snakePuz/snakePuz1/s" + std::to_string(b));
  }
  // The frame is the progress of the puzzle: 1 at the start, 2 after the first right swap and 3
  // after the second.
  int picture() { return frameOf("snakePuz/snakePuz/snakePuz1"); }
};

TEST(Level1Snake, HeadAndTailThenTheTwoBehindTheHeadOpenTheCase) {
  SnakeGame game;
  // The order within a pair does not matter: 5 then 1 here and 1 then 5 below do the same, and so
  // do 3, 2 and 2, 3.
  ASSERT_TRUE(game.swap(5, 1));
  EXPECT_EQ(game.picture(), 2);
  ASSERT_TRUE(game.swap(3, 2));
  EXPECT_EQ(game.picture(), 3);
  // The last picture shows at once, but the case opens 300 ms after it; 299 and then 1 pin that
  // moment down.
  game.wait(299);
  EXPECT_EQ(game.field("snakePuzVar2"), "false");
  game.wait(1);
  EXPECT_EQ(game.field("snakePuzVar2"), "true");
  EXPECT_EQ(game.frameOf("snakePuz/snakePuz"), 2);
  EXPECT_EQ(game.shell->interstitials, 1);
  // The things lie in the opened case and can be taken one after the other; the third one ends up
  // in slot 3.
  for (int n : {1, 2, 3}) ASSERT_TRUE(game.tap("@level/snakePuz/snakePuz/thing" + std::to_string(n)));
  EXPECT_EQ(game.field("objId3"), "3");
}

TEST(Level1Snake, TheSecondSwapCountsOnlyAfterTheFirst) {
  SnakeGame game;
  ASSERT_TRUE(game.swap(2, 3));
  EXPECT_EQ(game.picture(), 1);
  // A rejected pair is dropped whole: the counter is back at 0, so the next tap begins a new pair
  // and does not complete the old one.
  EXPECT_EQ(game.field("click1"), "0");
  ASSERT_TRUE(game.swap(1, 5));
  ASSERT_TRUE(game.swap(2, 4));  // dropped, the first swap stays done
  EXPECT_EQ(game.picture(), 2);
  EXPECT_EQ(game.field("snakePuzVar1"), "true");
  EXPECT_EQ(game.field("click2"), "0");
  ASSERT_TRUE(game.swap(2, 3));
  EXPECT_EQ(game.picture(), 3);
}

TEST(Level1Snake, EachVisitStartsFromTheStartPicture) {
  SnakeGame game;
  ASSERT_TRUE(game.swap(1, 5));
  ASSERT_TRUE(game.tap("@level/bck_btn"));
  ASSERT_TRUE(game.tap("@level/bg1_hit1"));
  EXPECT_EQ(game.picture(), 1);
  EXPECT_EQ(game.field("snakePuzVar1"), "false");
  // This would be the right second swap, but the first was forgotten on leaving, so the picture
  // stays at 1.
  ASSERT_TRUE(game.swap(2, 3));
  EXPECT_EQ(game.picture(), 1);
}

TEST(Level1Snake, SolvedThenLeftAtOnceStillOpensTheCase) {
  SnakeGame game;
  ASSERT_TRUE(game.swap(1, 5));
  ASSERT_TRUE(game.swap(2, 3));
  ASSERT_TRUE(game.tap("@level/bck_btn"));
  // The opening runs on the level's time and so takes place although the view has been left.
  game.wait(300);
  EXPECT_EQ(game.field("snakePuzVar2"), "true");
  // To the other room and back, so that bg1 is entered with the flag already set before the case
  // in it is looked at.
  ASSERT_EQ(game.run({"tap @level/nextBtn", "tap @level/prevBtn"}), "");
  EXPECT_EQ(game.frameOf("snakePuz"), 3);
}

// ---------------------------------------------------------------- birds

struct BirdGame : Level1Game {
  BirdGame() { EXPECT_EQ(run({"tap @level/nextBtn", "tap @level/bg2_hit2"}), ""); }
  // Stand k holds bird k, and each tap turns that bird's wings over: frame 1 is folded, frame 2 is
  // spread.
  bool wings(int k) { return tap("@level/birdPuz/birdStand" + std::to_string(k) + "/bird" + std::to_string(k)); }
};

TEST(Level1Birds, TheRightWingsDoNothingBeforeTheCardHasBeenSeen) {
  BirdGame game;
  // The right pattern is birds 1 and 3 spread, 2 and 4 folded. It is reached here with the card
  // neither held nor seen.
  ASSERT_TRUE(game.wings(1));
  ASSERT_TRUE(game.wings(3));
  EXPECT_EQ(game.frameOf("birdPuz/birdStand1/bird1"), 2);
  EXPECT_EQ(game.field("birdBoolean3"), "true");
  EXPECT_EQ(game.field("birdBooleanFinal"), "false");
  game.hold(5);  // held but never looked at
  // Two taps put bird 2 back as it was, so the second one brings the right pattern about again.
  // Holding the card is still not enough; its panel has to have been opened.
  ASSERT_TRUE(game.wings(2));
  ASSERT_TRUE(game.wings(2));
  EXPECT_EQ(game.field("birdBooleanFinal"), "false");
}

TEST(Level1Birds, OnceTheCardIsSeenTheNextTapInTheRightPatternSolves) {
  BirdGame game;
  game.hold(5);
  // Opening the card's panel is what counts as seeing it; the panel is then closed and given time
  // to leave before the birds are tapped.
  ASSERT_TRUE(game.tap("@level/inventory/obj5"));
  game.wait(500);
  ASSERT_TRUE(game.tap("@level/panelMc5/closeMc5"));
  game.wait(500);
  ASSERT_TRUE(game.wings(1));
  ASSERT_TRUE(game.wings(3));
  // Solved within the tap on bird 3, with no delay, unlike the other puzzles, which take 300 ms.
  EXPECT_EQ(game.field("birdBooleanFinal"), "true");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(game.frameOf("birdPuz/birdStand" + std::to_string(k)), 3);
  EXPECT_EQ(game.field("d12"), "true");
  // The card is used up by the solution, which frees slot 1; thing 7 takes that slot below.
  EXPECT_EQ(game.get("@level/inventory/obj5.visible"), "false");
  EXPECT_EQ(game.field("free1"), "0");
  EXPECT_EQ(game.shell->interstitials, 1);
  ASSERT_TRUE(game.tap("@level/birdPuz/birdStand2/thing7"));
  EXPECT_EQ(game.field("objId1"), "7");
}

TEST(Level1Birds, TheRoomViewFoldsTheWingsAgain) {
  BirdGame game;
  ASSERT_TRUE(game.wings(1));
  ASSERT_TRUE(game.tap("@level/bck_btn"));
  // The state is reset on entering the room, before the puzzle is visited again; the picture
  // follows on the next visit.
  EXPECT_EQ(game.field("birdBoolean1"), "false");
  ASSERT_TRUE(game.tap("@level/bg2_hit2"));
  EXPECT_EQ(game.frameOf("birdPuz/birdStand1/bird1"), 1);
}

// ---------------------------------------------------------------- skeleton

struct SkeletonGame : Level1Game {
  // Without d4, the flag that opening the first clue paper sets, the bones cannot be moved. It is
  // set before the view is entered, and one millisecond passes before a bone is touched.
  explicit SkeletonGame(bool paperRead = true) {
    if (paperRead) set("d4");
    EXPECT_TRUE(tap("@level/bg1_hit2"));
    wait(1);
  }
  // Takes bone N where it lies and lets it go at (x, y).
  void drop(int bone, double x, double y) {
    auto b = "@level/skeletonPuz/bone" + std::to_string(bone);
    // The tap takes the bone, the move carries it and the release tries to place it. A release
    // over the wrong part is still an "ok" from the protocol, so callers check placed() for the
    // outcome.
    EXPECT_EQ(run({"tap " + b, "move " + num(x) + " " + num(y), "up " + num(x) + " " + num(y)}), "") << bone;
  }
  // Writes a number as the protocol's answers do, which lets a position be compared as text.
  static std::string num(double v) { return stage::formatNumber(v); }
  // Picture bN lies in the finished skeleton with alpha 0 and turns to 1 when bone N is placed,
  // while the loose bone is hidden.
  std::string placed(int bone) { return get("@level/skeletonPuz/b" + std::to_string(bone) + ".alpha"); }
};

// One point inside each of the four areas: the head takes bone 1, the chest bone 2, the arms bones
// 3 and 4, the hips bones 5, 6 and 7.
constexpr double kHeadX = 165, kHeadY = 125, kChestX = 330, kChestY = 197;
constexpr double kArmsX = 287, kArmsY = 287, kHipsX = 495, kHipsY = 205;

TEST(Level1Skeleton, BonesDoNotMoveBeforeTheFirstPaperIsRead) {
  SkeletonGame game(false);
  auto before = game.get("@level/skeletonPuz/bone1.x");
  // The tap on the bone and the move both succeed, so it is the unread paper alone that keeps the
  // bone in its place.
  ASSERT_EQ(game.run({"tap @level/skeletonPuz/bone1", "move 165 125"}), "");
  EXPECT_EQ(game.get("@level/skeletonPuz/bone1.x"), before);
}

TEST(Level1Skeleton, ABoneLetGoOverAnotherPartKeepsFollowingThePointer) {
  SkeletonGame game;
  game.drop(3, kHeadX, kHeadY);
  EXPECT_EQ(game.placed(3), "0");
  // The release over the head did not let go of bone 3, so the plain move below, with no new tap,
  // carries it to 600, 420.
  EXPECT_EQ(game.field("draggedBone"), "bone3");
  ASSERT_EQ(game.run({"move 600 420"}), "");
  EXPECT_EQ(game.get("@level/skeletonPuz/bone3.x"), "600");
  EXPECT_EQ(game.get("@level/skeletonPuz/bone3.y"), "420");
  // Tapping another bone takes that one; the first stays where the tap found it.
  auto bone1 = game.get("@level/skeletonPuz/bone1.bounds");
  // On its way to bone 1 the pointer still carries bone 3, which is left at the point of the tap.
  // Bone 1 is then dragged to the head and placed.
  game.drop(1, kHeadX, kHeadY);
  EXPECT_EQ(game.placed(1), "1");
  EXPECT_EQ(game.field("skeletonCount"), "1");
  EXPECT_EQ(game.field("draggedBone"), "none");
  auto x = std::stod(game.get("@level/skeletonPuz/bone3.x"));
  auto y = std::stod(game.get("@level/skeletonPuz/bone3.y"));
  std::istringstream box(bone1);
  double bx, by, bw, bh;
  box >> bx >> by >> bw >> bh;
  // The exact point of the tap is not fixed here, so any point within the box of bone 1, taken
  // before the drop, is accepted.
  EXPECT_TRUE(x >= bx && x <= bx + bw && y >= by && y <= by + bh) << x << "," << y << " in " << bone1;
  ASSERT_EQ(game.run({"move 400 400"}), "");
  // After a bone has been placed nothing is being dragged, so a further move leaves bone 3 where
  // it was.
  EXPECT_EQ(game.get("@level/skeletonPuz/bone3.x"), stage::formatNumber(x));
}

TEST(Level1Skeleton, ArmsShareOneAreaLegsAndTailAnother) {
  SkeletonGame game;
  game.drop(3, kArmsX, kArmsY);
  game.drop(4, kArmsX, kArmsY);
  game.drop(5, kHipsX, kHipsY);
  game.drop(6, kHipsX, kHipsY);
  game.drop(7, kHipsX, kHipsY);
  for (int n : {3, 4, 5, 6, 7}) EXPECT_EQ(game.placed(n), "1") << n;
  // The flags do not keep the bones' numbers throughout: the five bones 3 to 7 go with the flags
  // 2, 3, 5, 6 and 7, and 4 is left out.
  for (const char* f : {"skeletonVar2", "skeletonVar3", "skeletonVar5", "skeletonVar6", "skeletonVar7"})
    EXPECT_EQ(game.field(f), "true") << f;
  EXPECT_EQ(game.get("@level/skeletonPuz/bone4.visible"), "false");
  EXPECT_EQ(game.field("skeletonCount"), "5");
}

TEST(Level1Skeleton, PlacedBonesStayPlacedAndTheSeventhOpensTheDrawer) {
  SkeletonGame game;
  // Item 4, the clue paper, is held so that the end of the test can show it being used up.
  game.hold(4);
  game.drop(1, kHeadX, kHeadY);
  game.drop(2, kChestX, kChestY);
  game.drop(3, kArmsX, kArmsY);
  game.drop(7, kHipsX, kHipsY);
  ASSERT_EQ(game.run({"tap @level/bck_btn", "tap @level/bg1_hit2"}), "");
  game.wait(1);
  for (int n : {1, 2, 3, 7}) {
    EXPECT_EQ(game.placed(n), "1") << n;
    EXPECT_EQ(game.get("@level/skeletonPuz/bone" + std::to_string(n) + ".visible"), "false") << n;
  }
  EXPECT_EQ(game.placed(4), "0");
  // The return neither loses the four placed bones nor counts them twice; three more then bring
  // the count to 7.
  EXPECT_EQ(game.field("skeletonCount"), "4");
  game.drop(4, kArmsX, kArmsY);
  game.drop(5, kHipsX, kHipsY);
  game.drop(6, kHipsX, kHipsY);
  EXPECT_EQ(game.field("skeletonCount"), "7");
  // The count is full at once, but the drawer follows 300 ms later.
  EXPECT_EQ(game.field("skeletonFinalVar"), "false");
  game.wait(300);
  EXPECT_EQ(game.field("skeletonFinalVar"), "true");
  EXPECT_EQ(game.frameOf("skeletonDraw"), 2);
  EXPECT_EQ(game.field("d11"), "true");
  EXPECT_EQ(game.get("@level/inventory/obj4.visible"), "false");
  EXPECT_EQ(game.shell->interstitials, 1);
}

// ---------------------------------------------------------------- star-fish

struct StarGame : Level1Game {
  // d13 stands for having read the second paper and is set before the puzzle is entered; without
  // it the taps land but move nothing.
  explicit StarGame(bool paperRead = true) {
    if (paperRead) set("d13");
    EXPECT_EQ(run({"tap @level/nextBtn", "tap @level/bg2_hit3", "tap @level/starFishHit"}), "");
    wait(1);
  }
  // Like the snake's swap, this reports that both taps landed, not that two stars changed places.
  bool swap(int a, int b) {
    return tap("@level/starFish/star" + std::to_string(a)) && tap("@level/starFish/star" + std::to_string(b));
  }
  // One digit for each star in order, so "4321" means that star 1 is on frame 4 and star 4 on
  // frame 1.
  std::string frames() {
    std::string out;
    for (int k = 1; k <= 4; ++k) out += std::to_string(frameOf("starFish/star" + std::to_string(k)));
    return out;
  }
};

TEST(Level1StarFish, StartsReversedAndIgnoresTapsBeforeTheSecondPaperIsRead) {
  StarGame game(false);
  EXPECT_EQ(game.frames(), "4321");
  ASSERT_TRUE(game.swap(1, 4));
  EXPECT_EQ(game.frames(), "4321");
}

TEST(Level1StarFish, TwoSwapsSolveAndTheCupboardOpens) {
  StarGame game;
  game.hold(10);
  // Stars 1 and 4 trade frames, 4321 to 1324; then 3 and 4 trade, 1324 to 1342, which is the
  // solution.
  ASSERT_TRUE(game.swap(1, 4));
  EXPECT_EQ(game.frames(), "1324");
  ASSERT_TRUE(game.swap(3, 4));
  EXPECT_EQ(game.frames(), "1342");
  // The puzzle stays in view until the delayed test has run; the level then goes to the cupboard
  // by itself.
  EXPECT_EQ(game.view(), "zs9");
  game.wait(300);
  EXPECT_EQ(game.field("starFishFinalVar"), "true");
  EXPECT_EQ(game.field("d14"), "true");
  EXPECT_EQ(game.view(), "zs8");
  EXPECT_EQ(game.frameOf("starFishCupboard"), 2);
  EXPECT_EQ(game.get("@level/starFishHit.visible"), "false");
  // The paper, item 10, is used up with the solution.
  EXPECT_EQ(game.get("@level/inventory/obj10.visible"), "false");
  EXPECT_EQ(game.shell->interstitials, 1);
  ASSERT_TRUE(game.tap("@level/starFishCupboard/thing11"));
  EXPECT_EQ(game.field("temp11"), "true");
}

// The test runs on the level's time: a player who makes the last swap and
// goes back at once has still solved it, and the level shows the cupboard.
TEST(Level1StarFish, TheLastSwapCountsWhenThePlayerLeavesAtOnce) {
  StarGame game;
  game.hold(10);
  ASSERT_TRUE(game.swap(1, 4));
  ASSERT_TRUE(game.swap(3, 4));
  ASSERT_TRUE(game.tap("@level/bck_btn"));
  EXPECT_EQ(game.view(), "bg2");
  game.wait(300);
  EXPECT_EQ(game.field("starFishFinalVar"), "true");
  EXPECT_EQ(game.field("d14"), "true");
  // The player stood in bg2, yet the level moves to the open cupboard, just as it does when the
  // player stays.
  EXPECT_EQ(game.view(), "zs8");
  EXPECT_EQ(game.frameOf("starFishCupboard"), 2);
  // The paper was the only item held, so slot 1 is empty once it is used up.
  EXPECT_EQ(game.field("objId1"), "0");
}

TEST(Level1StarFish, AStarSwappedWithItselfStaysAndWrongOrdersDoNotSolve) {
  StarGame game;
  ASSERT_TRUE(game.swap(2, 2));
  EXPECT_EQ(game.frames(), "4321");
  // A star tapped twice is a finished pair: the count is back at 0, and the next tap is a first
  // choice again.
  EXPECT_EQ(game.field("starCount"), "0");
  ASSERT_TRUE(game.swap(1, 2));
  // The full delay passes, so the puzzle has had its chance to be tested; 3421 is not the solution
  // and the view does not change.
  game.wait(300);
  EXPECT_EQ(game.frames(), "3421");
  EXPECT_EQ(game.field("starFishFinalVar"), "false");
  EXPECT_EQ(game.view(), "zs9");
}

// ---------------------------------------------------------------- skulls

struct SkullGame : Level1Game {
  // d26 set before entering gives a cupboard whose doors are already open, so the key is not
  // needed.
  SkullGame() {
    set("d26");
    EXPECT_TRUE(tap("@level/bg1_hit4"));
  }
  bool skull(int k) { return tap("@level/skullCupboard/skullCupboard1/skull" + std::to_string(k)); }
  // One digit for each of the six skulls in order, as for the stars; this works because no frame
  // number goes above 6.
  std::string frames() {
    std::string out;
    for (int k = 1; k <= 6; ++k) out += std::to_string(frameOf("skullCupboard/skullCupboard1/skull" + std::to_string(k)));
    return out;
  }
};

TEST(Level1Skulls, TheBoneKeyOpensTheDoorsOnSixSkulls) {
  Level1Game game;
  game.hold(18);
  ASSERT_TRUE(game.tap("@level/bg1_hit4"));
  EXPECT_EQ(game.frameOf("skullCupboard/skullCupboard1"), 1);
  // With the doors shut the skulls cannot be reached, so the tap fails.
  EXPECT_FALSE(game.tap("@level/skullCupboard/skullCupboard1/skull1"));
  // The key has to be selected before the cupboard is tapped. The doors go to frame 2 at once and
  // to frame 3, with the skulls, after 300 ms.
  ASSERT_EQ(game.run({"tap @level/inventory/obj18", "tap @level/skullCupboard"}), "");
  EXPECT_EQ(game.frameOf("skullCupboard/skullCupboard1"), 2);
  game.wait(300);
  EXPECT_EQ(game.frameOf("skullCupboard/skullCupboard1"), 3);
  EXPECT_EQ(game.get("@level/skullCupboard/skullCupboard1/skull4.frame"), "4");
}

TEST(Level1Skulls, ThreeSwapsSolveAfterAPause) {
  SkullGame game;
  EXPECT_EQ(game.frames(), "123456");
  // The three swaps take 123456 to 321456, then to 351426, then to 351624, the solution.
  ASSERT_TRUE(game.skull(1) && game.skull(3));
  ASSERT_TRUE(game.skull(2) && game.skull(5));
  ASSERT_TRUE(game.skull(4) && game.skull(6));
  EXPECT_EQ(game.frames(), "351624");
  EXPECT_EQ(game.field("d27"), "false");
  game.wait(300);
  EXPECT_EQ(game.field("d27"), "true");
  EXPECT_EQ(game.frameOf("skullCupboard/skullCupboardDraw"), 2);
  // Unlike the other four puzzles, this one asks the shell for no interstitial.
  EXPECT_EQ(game.shell->interstitials, 0);
  // Solved, they stay in order on this visit and the next.
  ASSERT_TRUE(game.skull(1) && game.skull(2));
  EXPECT_EQ(game.frames(), "351624");
  ASSERT_EQ(game.run({"tap @level/bck_btn", "tap @level/bg1_hit4"}), "");
  EXPECT_EQ(game.frames(), "351624");
  EXPECT_EQ(game.frameOf("skullCupboard/skullCupboardDraw"), 2);
}

TEST(Level1Skulls, TheLastSwapCountsWhenThePlayerLeavesAtOnce) {
  SkullGame game;
  ASSERT_TRUE(game.skull(1) && game.skull(3));
  ASSERT_TRUE(game.skull(2) && game.skull(5));
  ASSERT_TRUE(game.skull(4) && game.skull(6));
  ASSERT_TRUE(game.tap("@level/bck_btn"));
  // The delay runs out while the player is in the room, and the solution is recorded there all the
  // same.
  game.wait(300);
  EXPECT_EQ(game.field("d27"), "true");
  // The next visit shows them solved, and so does the room's cupboard after it.
  ASSERT_TRUE(game.tap("@level/bg1_hit4"));
  EXPECT_EQ(game.frames(), "351624");
  EXPECT_EQ(game.frameOf("skullCupboard/skullCupboardDraw"), 2);
  ASSERT_TRUE(game.tap("@level/bck_btn"));
  EXPECT_EQ(game.get("@level/eggDraw/skullCupboardRag/skulls.frame"), "2");
}

TEST(Level1Skulls, TheRoomShowsTheSkullsInTheirFirstPlacesUntilSolved) {
  Level1Game game;
  game.set("d26");
  // The view is entered afresh after each change of a flag, and the frame is read only then.
  game.views().showView("bg1");
  EXPECT_EQ(game.get("@level/eggDraw/skullCupboardRag/skulls.frame"), "1");
  game.set("d27");
  game.views().showView("bg1");
  EXPECT_EQ(game.get("@level/eggDraw/skullCupboardRag/skulls.frame"), "2");
}

TEST(Level1Skulls, ASkullChosenBeforeLeavingWaitsForItsPartner) {
  SkullGame game;
  ASSERT_TRUE(game.skull(1) && game.skull(2));
  EXPECT_EQ(game.frames(), "213456");
  // This is the first half of a swap, left open on purpose: skull 2 shows picture 1 since the swap
  // above, and that is the picture remembered for it.
  ASSERT_TRUE(game.skull(2));  // frame 1 now
  ASSERT_EQ(game.run({"tap @level/bck_btn", "tap @level/bg1_hit4"}), "");
  // Back to frames 1 to 6; the waiting skull is still marked and still waiting.
  EXPECT_EQ(game.frames(), "123456");
  EXPECT_EQ(game.field("skullCount"), "1");
  EXPECT_EQ(game.field("skullSwappingVar2"), "2");
  EXPECT_EQ(game.field("skullCurTarVar2"), "1");
  EXPECT_EQ(game.get("@level/skullCupboard/skullCupboard1/skull2.glow"), "true");
  // Completes the pair begun before leaving. Skull 2 now shows picture 2, but skull 5 is given the
  // remembered 1, so 123456 becomes 153416, with picture 1 twice and 2 nowhere.
  ASSERT_TRUE(game.skull(5));
  // Skull 2 takes skull 5's picture; skull 5 the one skull 2 had before leaving.
  EXPECT_EQ(game.frames(), "153416");
  // The pair is complete: the count returns to 0, the waiting skull loses its highlight, and the
  // next tap starts a new pair.
  EXPECT_EQ(game.field("skullCount"), "0");
  EXPECT_EQ(game.field("skullSwappingVar1"), "5");
  EXPECT_EQ(game.field("skullCurTarVar1"), "5");
  EXPECT_EQ(game.get("@level/skullCupboard/skullCupboard1/skull2.glow"), "false");
}

}  // namespace
