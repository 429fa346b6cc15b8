// The list of levels the program hands the shell: each level in its place,
// and the landmarks a player outside the game looks for present in it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/level.hpp"
#include "engine/names.hpp"
#include "engine/view_stack_level.hpp"
#include "engine_fixture.hpp"
#include "levels/level2.hpp"
#include "levels/level3.hpp"
#include "levels/level4.hpp"
#include "levels/level5.hpp"
#include "levels/level_list.hpp"
#include "shell/progress.hpp"
#include "stage/runtime.hpp"

namespace {

std::string symbolOf(std::size_t index) { return "level" + std::to_string(index + 1); }

TEST(LevelList, HoldsEveryLevelOfTheShellInItsPlace) {
  const auto levels = levels::allLevels();
  ASSERT_EQ(levels.size(), static_cast<std::size_t>(shell::kLevelCount));
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Alone on a runtime, each entry binds its own level's class and no other.
    stage::RuntimeOptions o;
    o.headless = true;
    stage::Runtime rt(o, engine_testing::gameLibrary());
    levels[i].registerClasses(rt);
    for (std::size_t j = 0; j < levels.size(); ++j)
      EXPECT_EQ(rt.hasClass(symbolOf(j)), i == j) << "entry " << i + 1 << " binds " << symbolOf(j);
    EXPECT_FALSE(levels[i].assetNeeds().empty()) << symbolOf(i);
  }
}

// One Level class runs every level; only level 1 is walked as views.
TEST(LevelList, EveryLevelIsTheEnginesLevelAndOnlyTheFirstIsWalkedAsViews) {
  const auto levels = levels::allLevels();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    stage::RuntimeOptions o;
    o.headless = true;
    stage::Runtime rt(o, engine_testing::gameLibrary());
    levels[i].registerClasses(rt);
    auto level = std::dynamic_pointer_cast<engine::Level>(rt.create(symbolOf(i)));
    ASSERT_TRUE(level) << symbolOf(i);
    EXPECT_EQ(level->views() != nullptr, i == 0) << symbolOf(i);
    EXPECT_EQ(level->design().number, static_cast<int>(i + 1));
  }
}

TEST(LevelList, EveryLandmarkIsAChildOfItsLevel) {
  const auto& library = engine_testing::gameLibrary();
  const auto levels = levels::allLevels();
  std::vector<stage::AssetNeed> needs;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto& l = levels[i].landmarks;
    for (auto name : {l.itemStrip, l.zoomOut, l.exitBanner}) needs.push_back({symbolOf(i), std::string(name), ""});
    // Close-ups are numbered after their items, not from 1.
    auto level = library.find(symbolOf(i));
    ASSERT_TRUE(level) << symbolOf(i);
    const bool hasCloseUp = std::any_of(level->placements.begin(), level->placements.end(), [&](const auto& p) {
      return engine::numberAfter(p.instanceName, l.closeUps) > 0;
    });
    EXPECT_TRUE(hasCloseUp) << symbolOf(i) << " has no close-up " << l.closeUps << "<N>";
  }
  for (const auto& problem : stage::checkNeeds(library, needs)) ADD_FAILURE() << problem;
}

}  // namespace

// The template's exit counter starts from none in every level made on it,
// whether or not the level's rules count with it; the others start at 1.
TEST(LevelList, EveryZoomingLevelStartsTheTemplatesCountersAsTheTemplateDoes) {
  struct Case {
    void (*registerClasses)(stage::Runtime&);
    const char* symbol;
  };
  for (const Case& c : {Case{levels::registerLevel2, "level2"}, Case{levels::registerLevel3, "level3"},
                        Case{levels::registerLevel4, "level4"}, Case{levels::registerLevel5, "level5"}}) {
    engine_testing::LevelGame g(engine_testing::gameLibrary(), c.registerClasses, c.symbol);
    EXPECT_EQ(g.field("kk7"), "0") << c.symbol;
    EXPECT_EQ(g.field("kk1"), "1") << c.symbol;
    EXPECT_EQ(g.field("kk6"), "1") << c.symbol;
  }
}
