// The level's tables against its clip library and its vocabulary of flags.
#include <gtest/gtest.h>

#include "level1_fixture.hpp"
#include "levels/level1.hpp"

namespace {

// Bound while the file's globals are initialised, before any test body runs; every test here reads
// this one design through the reference.
const engine::view_stack::Design& design = *levels::level1Design().views;

TEST(Level1Assets, EverythingTheLevelAddressesExistsInTheLibrary) {
  auto problems = stage::checkNeeds(level1_testing::gameLibrary(), levels::level1AssetNeeds());
  // Each problem becomes a failure of its own and the loop goes on, so one run lists everything
  // that is missing.
  for (auto& p : problems) ADD_FAILURE() << p;
}

TEST(Level1Assets, EveryFlagTheTablesNameIsOneOfTheLevels) {
  const engine::LevelFlags flags(design.flagNames);
  auto check = [&](std::string_view name, const char* where) {
    // An empty name is an entry that names no flag; it is passed over, not looked up.
    if (name.empty()) return;
    EXPECT_TRUE(flags.has(name)) << where << ": " << name;
  };
  for (auto& r : design.lookRules) check(r.when.flag, "look");
  for (auto& r : design.useRules) check(r.flag, "use");
  for (auto& c : design.groupChecks) {
    check(c.sets, "check");
    for (auto n : c.needs) check(n, "check");
  }
  for (auto& p : design.panelItems) {
    check(p.partFlag, "panel");
    check(p.openedFlag, "panel");
    check(p.openingSets, "panel");
    for (auto n : p.usedUpBy) check(n, "panel");
  }
  check(design.tapOrder.wiredWhile, "tap order");
  for (auto& step : design.tapOrder.steps) check(step.sets, "tap order");
}

TEST(Level1Flags, OnlyTheLevelsNamesAreMembersAndEachKeepsItsKind) {
  engine::LevelFlags flags(design.flagNames);
  // One past the end of a family, a name of another level, a name of no level:
  // nothing is read or made.
  for (const char* outside : {"d36", "temp21", "skullCount2", "th1", "kk1"}) {
    EXPECT_FALSE(flags.has(outside)) << outside;
    // Writing to an unknown name must leave no trace: isSet stays false and text gives no value at
    // all, which differs from "false" or "0".
    flags.set(outside);
    flags.setValue(outside, 3);
    EXPECT_FALSE(flags.isSet(outside)) << outside;
    EXPECT_EQ(flags.text(outside), std::nullopt) << outside;
  }
  // The kind shows in the text: d35 goes from "false" to "true", skullCount from "0" to "1", and a
  // count of 1 also reads as set.
  EXPECT_EQ(flags.text("d35"), "false");
  flags.set("d35");
  EXPECT_EQ(flags.text("d35"), "true");
  EXPECT_EQ(flags.text("skullCount"), "0");
  flags.setValue("skullCount", 1);
  EXPECT_EQ(flags.text("skullCount"), "1");
  EXPECT_TRUE(flags.isSet("skullCount"));
}

TEST(Level1Assets, EveryViewIsOnItsFrame) {
  auto symbol = level1_testing::gameLibrary().find("level1");
  ASSERT_TRUE(symbol);
  // Compares the frame written in the design with the one the library finds for the label; the
  // label in the message tells which view differs.
  for (auto& v : design.views) EXPECT_EQ(symbol->frameOfLabel(v.label), v.frame) << v.label;
}

}  // namespace
