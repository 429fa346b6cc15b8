// The lantern's choice of what to point at, from a level's table and from
// where the player stands, on a small made-up level.
#include <gtest/gtest.h>

#include "engine/hint_choice.hpp"
#include "fake_level_state.hpp"

namespace {

using namespace engine::hints;
using hint_testing::FakeLevel;

// Two rooms; the hall has a zoom on its chest and a doorway to the side
// room, whose back button leads home; item 1 has a panel.
Book smallLevel() {
  Book b;
  b.ways = {{"hall", "hall/hit1", "hit1"},       {"hall/hit1", "hall", "back"},
            {"hall", "side", "hit2"},            {"side", "hall", "vback"},
            {"side", "side/hit1", "hit1"},       {"side/hit1", "side", "vback"},
            {"", "panel1", "strip/icon1", 1},    {"panel1", "", "panel1/close"}};
  b.strip = {.icon = "strip/icon", .slotField = "slot", .next = "next", .prev = "prev"};
  b.steps = {
      take("hall/hit1", "room/chest/thing1", {isSet("th1")}),
      open("panel1", "panel1/paper", {shows("strip/icon1/state", 2)}, {isSet("th1")}),
      use("side/hit1", "room/lock/hitstobj1", 2, {isSet("use1")}, {isSet("th2")}),
      puzzle("hall/hit1", "room/board", {isSet("open1")}, {}, Spot{"panel1", "panel1/paper"}),
  };
  b.where = [](const LevelState& l) {
    Standing s{l.field("at").value_or(""), l.field("panel").value_or("")};
    s.selected = std::stoi(l.field("selected").value_or("0"));
    return s;
  };
  return b;
}

TEST(HintChoice, FirstRowWhoseNeedsHoldAndThatIsNotDone) {
  Book b = smallLevel();
  FakeLevel l;
  EXPECT_EQ(nextStep(b, l), 0);
  l.fields["th1"] = "true";
  EXPECT_EQ(nextStep(b, l), 1);
  l.frames["strip/icon1/state"] = 2;
  // The use needs item 2, not taken yet: the puzzle is next.
  EXPECT_EQ(nextStep(b, l), 3);
  l.fields["th2"] = "true";
  EXPECT_EQ(nextStep(b, l), 2);
  l.fields["use1"] = "true";
  l.fields["open1"] = "true";
  EXPECT_EQ(nextStep(b, l), std::nullopt);
}

TEST(HintChoice, ChecksReadFieldsFramesAndTheirAbsence) {
  FakeLevel l;
  l.fields["kk7"] = "3";
  l.frames["a/b"] = 2;
  EXPECT_TRUE(holds(l, equals("kk7", "3")));
  EXPECT_FALSE(holds(l, equals("kk7", "4")));
  EXPECT_TRUE(holds(l, shows("a/b", 2)));
  EXPECT_FALSE(holds(l, shows("a/c", 2)));  // a clip that is not there shows nothing
  EXPECT_TRUE(holds(l, notSet("th1")));     // an absent field is not set
  EXPECT_FALSE(holds(l, isSet("th1")));
}

// Where the player stands -> what the lantern points at for the pick-up in
// the hall's zoom on the chest.
TEST(HintChoice, TheTargetInViewElseTheWayToIt) {
  Book b = smallLevel();
  struct Case {
    const char* at;
    const char* panel;
    const char* expect;
    bool atTarget;
  };
  const Case cases[] = {
      {"hall/hit1", "", "room/chest/thing1", true},  // in view
      {"hall", "", "hit1", false},                   // the zoom area to look into
      {"side", "", "vback", false},                  // the side room's back button, then the zoom
      {"side/hit1", "", "vback", false},             // zoomed elsewhere: out first
      {"hall/hit1", "panel1", "panel1/close", false},  // a panel over the view: closed first
  };
  for (const auto& c : cases) {
    FakeLevel l;
    l.fields["at"] = c.at;
    l.fields["panel"] = c.panel;
    auto p = choose(b, l);
    ASSERT_TRUE(p) << c.at;
    EXPECT_EQ(p->path, c.expect) << c.at << " " << c.panel;
    EXPECT_EQ(p->atTarget, c.atTarget) << c.at;
    EXPECT_EQ(p->step, 0);
  }
}

TEST(HintChoice, AUseSelectsTheItemFirstAndShowsTheHotspotWithIt) {
  Book b = smallLevel();
  FakeLevel l;
  l.fields = {{"th1", "true"}, {"th2", "true"}, {"at", "side/hit1"}, {"slot2", "1"}, {"scount1", "0"}};
  l.frames["strip/icon1/state"] = 2;
  auto p = choose(b, l);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->path, "strip/icon2");
  EXPECT_EQ(p->glows, (std::vector<std::string>{"strip/icon2", "room/lock/hitstobj1"}));
  EXPECT_FALSE(p->atTarget);
  l.fields["selected"] = "2";
  p = choose(b, l);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->path, "room/lock/hitstobj1");
  EXPECT_TRUE(p->atTarget);
}

TEST(HintChoice, AnItemOnAnotherPageOfTheStripIsReachedByItsArrow) {
  Book b = smallLevel();
  FakeLevel l;
  l.fields = {{"th1", "true"}, {"th2", "true"}, {"at", "side/hit1"}, {"scount1", "0"}};
  l.frames["strip/icon1/state"] = 2;
  l.fields["slot2"] = "7";  // page 1
  EXPECT_EQ(choose(b, l)->path, "next");
  l.fields["scount1"] = "2";
  EXPECT_EQ(choose(b, l)->path, "prev");
  l.fields["slot2"] = "0";  // not in the strip at all: nothing to point at
  EXPECT_EQ(choose(b, l), std::nullopt);
}

TEST(HintChoice, APanelIsOpenedByItsItemAndItsContentPointedAtInside) {
  Book b = smallLevel();
  FakeLevel l;
  l.fields = {{"th1", "true"}, {"at", "side"}, {"slot1", "2"}, {"scount1", "0"}};
  EXPECT_EQ(choose(b, l)->path, "strip/icon1");
  l.fields["panel"] = "panel1";
  auto p = choose(b, l);
  EXPECT_EQ(p->path, "panel1/paper");
  EXPECT_TRUE(p->atTarget);
}

TEST(HintChoice, TheClueOfAPuzzleIsItsOwnSpot) {
  Book b = smallLevel();
  FakeLevel l;
  l.fields = {{"th1", "true"}, {"at", "hall/hit1"}, {"slot1", "1"}, {"scount1", "0"}};
  l.frames["strip/icon1/state"] = 2;
  auto target = choose(b, l);
  ASSERT_TRUE(target);
  EXPECT_EQ(target->path, "room/board");
  EXPECT_FALSE(target->clue);
  auto clue = choose(b, l, true);
  ASSERT_TRUE(clue);
  EXPECT_TRUE(clue->clue);
  EXPECT_EQ(clue->path, "strip/icon1");  // the way to the clue: open the panel
  EXPECT_EQ(clue->step, 3);
  // A row without a clue points at its target when the clue is asked.
  l.fields = {{"at", "hall/hit1"}};
  EXPECT_EQ(choose(b, l, true)->path, "room/chest/thing1");
}

TEST(HintChoice, NoWayToThePlaceMeansNothingToPoint) {
  Book b = smallLevel();
  b.ways.erase(b.ways.begin() + 2);  // the doorway is gone
  FakeLevel l;
  l.fields = {{"th1", "true"}, {"th2", "true"}, {"at", "hall"}, {"slot2", "1"}, {"scount1", "0"}, {"selected", "2"}};
  l.frames["strip/icon1/state"] = 2;
  EXPECT_EQ(choose(b, l), std::nullopt);
}

}  // namespace
