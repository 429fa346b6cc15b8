// Level 4's steps for the lantern where the player may go in any order: the
// weights in the cupboard's slots and the wheels on the movement.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/hint_choice.hpp"
#include "fake_level_state.hpp"
#include "levels/level_hints.hpp"

namespace {

using namespace engine::hints;

// Where the player stands in the workshop, and what the strip holds.
struct Level4State {
  hint_testing::FakeLevel level;

  Level4State() { level.fields = {{"room", "bg2"}, {"zoom", "4"}, {"openPanel", "0"}, {"scount1", "0"}}; }
  void set(std::initializer_list<const char*> flags) {
    for (const char* f : flags) level.fields[f] = "true";
  }
  // Item `item` in slot `slot` of the strip's first page.
  void hold(int item, int slot) {
    level.fields["held" + std::to_string(item)] = "true";
    level.fields["refid" + std::to_string(item)] = std::to_string(slot);
  }
};

// Everything up to the full nest done, its weights taken; the player stands
// before the weight cupboard.
Level4State weightsTaken() {
  Level4State s;
  s.set({"th2", "th3", "th4", "th5", "th6", "th7", "th11", "th12", "th13", "th14", "th15", "th16", "th17", "pan8",
         "use2", "pan9", "use3", "use4", "use5"});
  return s;
}

// The cupboard opened and emptied; the movement's panel is open.
Level4State cupboardEmptied() {
  Level4State s = weightsTaken();
  s.set({"use12", "use13", "use14", "open3", "th8", "th19"});
  s.level.frames["storagedevice/stobj2/obj2"] = 2;
  s.level.fields["openPanel"] = "3";
  s.hold(3, 1);
  return s;
}

TEST(Level4Hints, AWeightStillHeldGoesIntoTheFirstEmptySlotWhateverWentWhere) {
  struct Case {
    const char* what;
    std::vector<int> held;      // weights still in the strip, from slot 1
    std::vector<const char*> filled;
    std::string icon, slot;
  };
  const std::vector<Case> cases = {
      {"none hung yet", {15, 16, 17}, {}, "storagedevice/stobj15", "baseImage/cup2/hitstobj12"},
      {"the second weight in the first slot", {15, 17}, {"use12"}, "storagedevice/stobj15", "baseImage/cup2/hitstobj13"},
      {"the first weight in the last slot", {16, 17}, {"use14"}, "storagedevice/stobj16", "baseImage/cup2/hitstobj12"},
      {"one weight left, the middle slot empty", {16}, {"use12", "use14"}, "storagedevice/stobj16",
       "baseImage/cup2/hitstobj13"},
  };
  for (const auto& c : cases) {
    Level4State s = weightsTaken();
    for (std::size_t i = 0; i < c.held.size(); ++i) s.hold(c.held[i], static_cast<int>(i) + 1);
    for (const char* f : c.filled) s.level.fields[f] = "true";
    auto p = choose(levels::level4Hints(), s.level);
    ASSERT_TRUE(p) << c.what;
    EXPECT_EQ(p->glows, (std::vector<std::string>{c.icon, c.slot})) << c.what;
  }
}

TEST(Level4Hints, TheWheelsStillHeldGoOnTheMovementThenItsSunDiscIsTaken) {
  Level4State s = cupboardEmptied();
  // The star wheel went in first, by the player's own choice.
  s.hold(5, 2);
  s.hold(6, 3);
  s.level.fields["held8"] = "false";
  s.level.frames["storagedevice/stobj3/obj3"] = 3;
  auto p = choose(levels::level4Hints(), s.level);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->glows, (std::vector<std::string>{"storagedevice/stobj5", "panel3/hitstobj1"}));

  // All four in: the compartment's disc, not a wheel already used up.
  for (const char* wheel : {"held5", "held6", "held7"}) s.level.fields[wheel] = "false";
  s.level.frames["storagedevice/stobj3/obj3"] = 5;
  p = choose(levels::level4Hints(), s.level);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->path, "panel3/objj/thing9");
  EXPECT_TRUE(p->atTarget);
}

}  // namespace
