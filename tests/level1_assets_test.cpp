// The level's tables against its clip library and its vocabulary of flags.
#include <gtest/gtest.h>

#include "level1/content.hpp"
#include "level1/flags.hpp"
#include "level1/register_level1.hpp"
#include "level1_fixture.hpp"

namespace {

// Each problem is reported as a failure of its own, so one run lists everything that is missing.
TEST(Level1Assets, EverythingTheLevelAddressesExistsInTheLibrary) {
  auto problems = stage::checkNeeds(level1_testing::gameLibrary(), level1::level1AssetNeeds());
  for (auto& p : problems) ADD_FAILURE() << p;
}

TEST(Level1Assets, EveryFlagTheTablesNameIsOneOfTheLevels) {
  level1::Flags flags;
  // An empty name stands for no flag and is skipped. Any other name is looked up in Flags, which
  // throws for one it does not know, so a misspelt table entry shows up here with its table.
  auto check = [&](std::string_view name, const char* where) {
    if (name.empty()) return;
    EXPECT_NO_THROW((void)flags.on(name)) << where << ": " << name;
  };
  for (auto& r : level1::lookRules()) check(r.when.flag, "look");
  for (auto& r : level1::useRules()) check(r.flag, "use");
  for (auto& c : level1::groupChecks()) {
    check(c.sets, "check");
    for (auto n : c.needs) check(n, "check");
  }
  for (auto& p : level1::panelItems()) {
    check(p.partFlag, "panel");
    check(p.openedFlag, "panel");
    check(p.openingSets, "panel");
    for (auto n : p.usedUpBy) check(n, "panel");
  }
  // Shows that unknown names really do throw; without that the checks above would prove nothing.
  EXPECT_THROW((void)flags.on("d36"), std::invalid_argument);
  EXPECT_THROW(flags.setNumber("skullCount2", 1), std::invalid_argument);
}

TEST(Level1Assets, EveryViewIsOnItsFrame) {
  auto symbol = level1_testing::gameLibrary().find("level1");
  ASSERT_TRUE(symbol);
  // The tables give both label and frame for a view, and the two have to agree with the level1
  // symbol.
  for (auto& v : level1::views()) EXPECT_EQ(symbol->frameOfLabel(v.label), v.frame) << v.label;
}

}  // namespace
