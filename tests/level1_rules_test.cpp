// Items used on hotspots, the group checks that follow, the animals, and
// what each view shows for the level's flags.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "level1_fixture.hpp"

namespace {

using level1_testing::Level1Game;

// One row makes one game of its own. `flag` picks the branch of assertions: a name means the
// placement must happen, an empty string means nothing may change. `shows` is a child path with
// the property appended, such as clueBox2.frame, because it goes to get() behind "@level/" and is
// compared with `look` as text. `name` becomes the suffix of the generated test, so it must be
// unique and hold only letters, digits or underscores.
struct UseCase {
  const char* name;
  int item;        // selected item, 0 for none
  const char* view;
  const char* hotspot;
  const char* flag;  // set when the rule applies, "" when nothing may happen
  const char* shows; // child and what it looks like afterwards
  const char* look;
  const char* heard;  // "use", "refuse", or "" when the tap says nothing
};

class Level1Use : public ::testing::TestWithParam<UseCase> {};

// The four items are in the strip before any tap, so a refusal comes from the hotspot's rule and
// not from an item the player lacks. For ShellInItsHollow the path is: show zs16, select obj1, tap
// clueBox2; then d1 is true, obj1 is hidden and clueBox2 stands on frame 2.
TEST_P(Level1Use, AppliesOnlyToTheRightItemInTheRightPlace) {
  const auto& c = GetParam();
  Level1Game game;
  for (int n : {1, 2, 12, 18}) game.hold(n);
  game.views().showView(c.view);
  // Item 0 skips the strip, so the hotspot is tapped with nothing selected: that must neither
  // place anything nor make a sound.
  if (c.item) {
    ASSERT_TRUE(game.tap("@level/inventory/obj" + std::to_string(c.item)));
  }
  // Read before the hotspot tap and compared after a wait of 400, which is longer than the 300 a
  // completed group takes to act, so a late interstitial would be caught as well.
  int interstitialsBefore = game.shell->interstitials;
  ASSERT_TRUE(game.tap(std::string("@level/") + c.hotspot));
  std::string flag = c.flag;
  if (flag.empty()) {
    // A refusal is checked against the flags and icons of several rules, so a placement credited
    // to some other hotspot fails here too.
    for (const char* f : {"d1", "d2", "d18", "d26"}) EXPECT_EQ(game.field(f), "false") << f;
    for (int n : {1, 2, 12, 18}) EXPECT_EQ(game.get("@level/inventory/obj" + std::to_string(n) + ".visible"), "true");
  } else {
    EXPECT_EQ(game.field(flag), "true");
    EXPECT_EQ(game.get("@level/inventory/obj" + std::to_string(c.item) + ".visible"), "false");
    EXPECT_EQ(game.field("dummy"), std::to_string(c.item));  // the used item stays the selection
    EXPECT_EQ(game.get("@level/inventory/obj" + std::to_string(c.item) + ".glow"), "false");
  }
  EXPECT_EQ(game.get(std::string("@level/") + c.shows), c.look);
  // The loop variable is a std::string so that == compares text with `heard`; two char pointers
  // would compare addresses. Both counts are exact: "refuse" expects use 0 and refuse 1, an empty
  // `heard` expects 0 for both.
  for (std::string fx : {"use", "refuse"}) EXPECT_EQ(game.rt->sound().timesHeard(fx), fx == c.heard ? 1 : 0) << fx;
  game.wait(400);
  EXPECT_EQ(game.shell->interstitials, interstitialsBefore);  // one placement completes no group
}

// The first four rows change one thing at a time around clueBox2: the right shell, the same shell
// in another hollow, another shell, and no selection. The two butterfly rows look at the same
// child, so the refused one proves that colorButterfly1 stays hidden when item 12 is tried on
// clueBox9.
INSTANTIATE_TEST_SUITE_P(
    Rules, Level1Use,
    ::testing::Values(UseCase{"ShellInItsHollow", 1, "zs16", "clueBox2", "d1", "clueBox2.frame", "2", "use"},
                      UseCase{"ShellInAnotherHollow", 1, "zs16", "clueBox1", "", "clueBox1.frame", "1", "refuse"},
                      UseCase{"OtherShellInTheHollow", 2, "zs16", "clueBox2", "", "clueBox2.frame", "1", "refuse"},
                      UseCase{"NothingSelected", 0, "zs16", "clueBox2", "", "clueBox2.frame", "1", ""},
                      UseCase{"ButterflyOnItsOutline", 12, "zs10", "butterflyCupboard/butterflyRag/clueBox8", "d18",
                              "butterflyCupboard/butterflyRag/colorButterfly1.visible", "true", "use"},
                      UseCase{"ButterflyOnAnotherOutline", 12, "zs10", "butterflyCupboard/butterflyRag/clueBox9", "",
                              "butterflyCupboard/butterflyRag/colorButterfly1.visible", "false", "refuse"},
                      UseCase{"BoneKeyAnywhereOnTheCupboard", 18, "zs11", "skullCupboard", "d26",
                              "skullCupboard/skullCupboard1.frame", "2", "use"}),
    [](const auto& info) { return std::string(info.param.name); });

// A tap inside a use hotspot that something there answers itself, or made
// with only the selection of an item used up, does not knock as a misfit.
TEST(Level1Use, KnocksOnlyForAnItemInHandThatFitsNothing) {
  Level1Game game;
  // Both items are held from the start: 18 opens the cupboard, while 1 is needed later as an item
  // in hand that must not disturb the skulls.
  game.hold(18);
  game.hold(1);
  game.views().showView("zs11");
  ASSERT_TRUE(game.tap("@level/inventory/obj18"));
  ASSERT_TRUE(game.tap("@level/skullCupboard"));  // the bone key opens it
  game.wait(400);
  // After a placement the selection still names 18 although its icon is hidden, so a refusal has
  // to depend on the item still being held and not on the selection alone.
  ASSERT_TRUE(game.tap("@level/skullCupboard"));  // the key is gone from the strip
  ASSERT_TRUE(game.tap("@level/skullCupboard/skullCupboard1/skull1"));
  EXPECT_EQ(game.rt->sound().timesHeard("refuse"), 0);
  EXPECT_EQ(game.rt->sound().timesHeard("select"), 2);  // the key, then the first skull
  ASSERT_TRUE(game.tap("@level/inventory/obj1"));
  // This is the second half of the swap begun with skull1. Selecting obj1 in between must neither
  // cancel it nor turn the tap into a refusal; the single tile sound shows that the swap took
  // place.
  ASSERT_TRUE(game.tap("@level/skullCupboard/skullCupboard1/skull2"));  // a swap, whatever is in hand
  EXPECT_EQ(game.rt->sound().timesHeard("refuse"), 0);
  EXPECT_EQ(game.rt->sound().timesHeard("tile"), 1);
}

// With d1 set beforehand the hollow counts as filled. The matching shell is then tried on it and
// must be kept: its icon stays visible and the first slot still holds item 1.
TEST(Level1Use, APlacementIsDoneOnce) {
  Level1Game game;
  game.hold(1);
  game.set("d1");
  game.views().showView("zs16");
  ASSERT_TRUE(game.tap("@level/inventory/obj1"));
  ASSERT_TRUE(game.tap("@level/clueBox2"));
  EXPECT_EQ(game.get("@level/inventory/obj1.visible"), "true");
  EXPECT_EQ(game.field("objId1"), "1");
}

// Two shells are placed through their flags, so obj3 completes the group. The back button is
// tapped without any time passing, which leaves the group check pending while the view changes; it
// still has to set d10 once its delay of 300 is over.
TEST(Level1GroupCheck, CompletesAfterThePlayerHasLeftAndShowsOnTheNextEntry) {
  Level1Game game;
  game.set("d1");
  game.set("d2");
  game.hold(3);
  ASSERT_EQ(game.run({"tap @level/nextBtn", "tap @level/bg2_hit1", "tap @level/inventory/obj3",
                      "tap @level/clueBox3", "tap @level/bck_btn"}),
            "");
  EXPECT_EQ(game.view(), "bg2");
  EXPECT_EQ(game.field("d10"), "false");
  game.wait(300);
  EXPECT_EQ(game.field("d10"), "true");
  EXPECT_EQ(game.shell->interstitials, 1);
  // The drawer in this view is not the close-up's: it opens on the next entry.
  EXPECT_EQ(game.frameOf("shellBox/shellDraw"), 1);
  // Going into the close-up and back enters bg2 again, and that entry puts the drawer on frame 2
  // for the flag set in the meantime.
  ASSERT_EQ(game.run({"tap @level/bg2_hit2", "tap @level/bck_btn"}), "");
  EXPECT_EQ(game.frameOf("shellBox/shellDraw"), 2);
  EXPECT_EQ(game.frameOf("shellBox/clueBox3"), 2);
  ASSERT_TRUE(game.tap("@level/shellBox/shellDraw/thing5"));
  EXPECT_EQ(game.field("temp5"), "true");
}

TEST(Level1GroupCheck, TheFourthNestBoxOpensTheEggChestView) {
  Level1Game game;
  for (const char* f : {"d5", "d6", "d7"}) game.set(f);
  game.hold(9);
  ASSERT_EQ(game.run({"tap @level/bg1_hit3", "tap @level/inventory/obj9", "tap @level/clueBox4"}), "");
  // 299 and then 1 pin the delay to 300: still in the nest box view just before, in the egg chest
  // view at the moment it ends.
  game.wait(299);
  EXPECT_EQ(game.view(), "zs6");
  game.wait(1);
  EXPECT_EQ(game.view(), "zs7");
  EXPECT_EQ(game.frameOf("eggDraw"), 2);
  EXPECT_EQ(game.frameOf("clueBox7"), 2);
  EXPECT_EQ(game.shell->interstitials, 1);
  // Back leads from the egg chest to the room and skips zs6, although zs6 was the view shown just
  // before.
  ASSERT_TRUE(game.tap("@level/bck_btn"));
  EXPECT_EQ(game.view(), "bg1");
  EXPECT_EQ(game.field("backArray"), "bg1");  // what the nest boxes pushed stays below
}

// Three visits' worth of conditions are tried in turn: no paper, the paper gained while the view
// is open, and the paper held on entry. Item 19 is looked for at entry, so the second case must
// behave like the first.
TEST(Level1Animals, TurnOnlyInOrderAndOnlyWithTheThirdPaperHeldOnEntry) {
  Level1Game game;
  ASSERT_EQ(game.run({"tap @level/nextBtn", "tap @level/bg2_hit5"}), "");
  ASSERT_TRUE(game.tap("@level/animal1"));
  EXPECT_EQ(game.frameOf("animal1"), 1);
  game.hold(19);  // taken while the view is shown: the animals stay as they were wired
  ASSERT_TRUE(game.tap("@level/animal1"));
  EXPECT_EQ(game.field("d29"), "false");
  ASSERT_EQ(game.run({"tap @level/bck_btn", "tap @level/bg2_hit5"}), "");
  // The animals are wired now, but animal1 has not turned yet, so taps on the second and third
  // must leave them on frame 1.
  ASSERT_TRUE(game.tap("@level/animal2"));
  ASSERT_TRUE(game.tap("@level/animal3"));
  EXPECT_EQ(game.frameOf("animal2"), 1);
  EXPECT_EQ(game.frameOf("animal3"), 1);
  // With two of the three turned the paper is still needed, so it stays in the strip until the
  // last one turns.
  ASSERT_EQ(game.run({"tap @level/animal1", "tap @level/animal2"}), "");
  EXPECT_EQ(game.get("@level/inventory/obj19.visible"), "true");
  ASSERT_TRUE(game.tap("@level/animal3"));
  for (const char* f : {"d29", "d30", "d31"}) EXPECT_EQ(game.field(f), "true") << f;
  EXPECT_EQ(game.frameOf("animal3"), 2);
  EXPECT_EQ(game.get("@level/inventory/obj19.visible"), "false");
  // Using up the paper frees its slot, so the item found on animal3 lands in slot 1.
  EXPECT_EQ(game.field("free1"), "0");
  ASSERT_TRUE(game.tap("@level/animal3/thing20"));
  EXPECT_EQ(game.field("objId1"), "20");
  // Room view 2 shows them turned from then on.
  ASSERT_TRUE(game.tap("@level/bck_btn"));
  // The turned animals come from the flags on entry, and the item already taken must not reappear
  // on the room's picture of animal3.
  EXPECT_EQ(game.frameOf("animal1"), 2);
  EXPECT_EQ(game.frameOf("animal3"), 2);
  EXPECT_EQ(game.get("@level/animal3/thing20.visible"), "false");
}

struct LookCase {
  const char* flag;
  const char* view;
  const char* path;
  const char* look;
};

// The flag has to be set before showView, because the pictures are set up on entry; set afterwards
// it would leave the view as it was.
class Level1Looks : public ::testing::TestWithParam<LookCase> {};

TEST_P(Level1Looks, EachViewShowsTheStateOfTheFlagsOnEntry) {
  const auto& c = GetParam();
  Level1Game game;
  game.set(c.flag);
  game.views().showView(c.view);
  EXPECT_EQ(game.get(std::string("@level/") + c.path), c.look);
}

// A look can depend on how it came about: d26 set before entry puts the cupboard in zs11 on frame
// 3, while using the key in the open view leaves it on frame 2. The two d19 rows belong together:
// the coloured butterfly appears and its outline disappears.
INSTANTIATE_TEST_SUITE_P(
    Flags, Level1Looks,
    ::testing::Values(LookCase{"d9", "zs2", "eggDraw/eggDraw1.frame", "2"},
                      LookCase{"skeletonFinalVar", "zs2", "skeletonDraw.frame", "2"},
                      LookCase{"snakePuzVar2", "zs1", "snakePuz/snakePuz.frame", "2"},
                      LookCase{"d21", "zs18", "eggDraw/butterflyRag.frame", "5"},
                      LookCase{"d19", "bg1", "eggDraw/butterflyRag/colorButterfly2.visible", "true"},
                      LookCase{"d19", "bg1", "eggDraw/butterflyRag/clueBox9.visible", "false"},
                      LookCase{"d26", "bg1", "eggDraw/skullCupboardRag.frame", "3"},
                      LookCase{"birdBooleanFinal", "bg2", "birdStand3.frame", "3"},
                      LookCase{"birdBooleanFinal", "zs4", "birdPuz/birdStand2.frame", "3"},
                      LookCase{"d25", "zs4", "footPrintCupboard/footPrintDraw.frame", "2"},
                      LookCase{"d24", "bg2", "footPrintCupboard/clueBox11.frame", "2"},
                      LookCase{"starFishFinalVar", "zs8", "starFishCupboard.frame", "2"},
                      LookCase{"starFishFinalVar", "zs8", "starFishHit.visible", "false"},
                      LookCase{"d26", "zs11", "skullCupboard/skullCupboard1.frame", "3"},
                      LookCase{"d30", "zs12", "animal2.frame", "2"}),
    [](const auto& info) {
      // "d9_zs2_eggDraw_eggDraw1_frame": the case's flag, view and what it looks at
      std::string name = std::string(info.param.flag) + "_" + info.param.view + "_" + info.param.path;
      // googletest allows only letters, digits and underscores in these names, so dots and slashes
      // are replaced. The cast keeps a negative char out of isalnum, where it would be undefined.
      // The path is part of the name because the two d19 rows share flag and view.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(Level1Looks, TheStarFishCupboardShowsTheStarsReversedUntilSolved) {
  Level1Game game;
  game.views().showView("zs8");
  // Star n starts on frame 5 - n, so star1 shows 4 and star4 shows 1. The first pair is spelt out
  // because the braces after it take their type from it.
  for (auto [star, frame] : {std::pair{"star1", "4"}, {"star2", "3"}, {"star3", "2"}, {"star4", "1"}})
    EXPECT_EQ(game.get(std::string("@level/starFishCupboard/") + star + ".frame"), frame);
  EXPECT_EQ(game.get("@level/starFishHit.visible"), "true");
}

// The item is taken in the close-up, then looked for in the room's picture of the drawer and in
// the close-up entered anew. These are different paths, so the record of what was taken has to
// reach both.
TEST(Level1Looks, APickUpTakenStaysGoneFromEveryPictureOfItsContainer) {
  Level1Game game;
  game.set("d10");
  game.views().showView("zs16");
  ASSERT_TRUE(game.tap("@level/shellDraw/thing5"));
  EXPECT_EQ(game.field("objId1"), "5");
  ASSERT_TRUE(game.tap("@level/bck_btn"));
  EXPECT_EQ(game.get("@level/shellBox/shellDraw/thing5.visible"), "false");
  ASSERT_TRUE(game.tap("@level/bg2_hit2"));
  EXPECT_EQ(game.get("@level/shellDraw/thing5.visible"), "false");
}

TEST(Level1Looks, RoomPickUpsAreTappableOverTheirHotspot) {
  Level1Game game;
  game.set("d27");
  game.views().showView("bg1");
  // The drawer's paper lies over the skull cupboard's hotspot: the paper takes the tap.
  ASSERT_TRUE(game.tap("@level/skullCupboardDraw/thing19"));
  // Staying in bg1 shows that the tap did not go through to the hotspot underneath, which would
  // have led to zs11.
  EXPECT_EQ(game.view(), "bg1");
  EXPECT_EQ(game.field("temp19"), "true");
  ASSERT_TRUE(game.tap("@level/bg1_hit4"));
  EXPECT_EQ(game.view(), "zs11");
}

// With every container of the rooms open, the pictures still let each
// hotspot take its taps, and every pick-up that may be taken there can be.
TEST(Level1Looks, EveryRoomHotspotAndPickUpCanBeTappedWithAllOpen) {
  // Hittability is asked about and nothing is tapped, so no check changes the view or takes an
  // item that a later check needs.
  Level1Game game;
  for (const char* f : {"snakePuzVar2", "skeletonFinalVar", "d9", "d21", "d26", "d27", "d10", "birdBooleanFinal",
                        "starFishFinalVar", "d25", "d31", "d18", "d19", "d20", "d1", "d2", "d3", "d22", "d24", "d34"})
    game.set(f);
  struct Room {
    const char* label;
    int hotspots;
    std::vector<std::string> pickups;
  };
  for (const Room& room : {Room{"bg1", 7, {"eggDraw/butterflyRag/thing15", "eggDraw/butterflyRag/thing17",
                                           "skullCupboardDraw/thing19"}},
                           Room{"bg2", 5, {"shellBox/shellDraw/thing5", "birdStand1/thing6", "birdStand4/thing9",
                                           "starFishCupboard/thing11"}}}) {
    game.views().showView(room.label);
    // Hotspots are numbered from 1, so the count is also the last number: bg1_hit7 for bg1,
    // bg2_hit5 for bg2.
    for (int n = 1; n <= room.hotspots; ++n) {
      auto spot = std::string("@level/") + room.label + "_hit" + std::to_string(n);
      EXPECT_EQ(game.automation->execute("hittable " + spot).text, "true") << spot;
    }
    for (auto& p : room.pickups) EXPECT_EQ(game.automation->execute("hittable @level/" + p).text, "true") << p;
  }
}

}  // namespace
