// The tables of levels 2 to 5 name only what their level has: every flag and
// counter they read or set is a member of the level, and every clip and frame
// they address is drawn in the clip library.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/asset_needs.hpp"
#include "engine/level_flags.hpp"
#include "level_assets.hpp"
#include "levels/level2.hpp"
#include "levels/level2_scenes.hpp"
#include "levels/level3.hpp"
#include "levels/level3_scenes.hpp"
#include "levels/level4.hpp"
#include "levels/level4_scenes.hpp"
#include "levels/level5.hpp"
#include "levels/level5_scenes.hpp"
#include "puzzles/level2_puzzles.hpp"
#include "puzzles/level3_puzzles.hpp"
#include "puzzles/level4_puzzles.hpp"
#include "puzzles/level5_puzzles.hpp"

namespace {

struct LevelTables {
  const char* symbol;
  const engine::LevelDesign& (*design)();
  const engine::SceneTable& (*scenes)();
  void (*puzzleNeeds)(engine::AssetNeeds&);
  engine_testing::NeedsOf assetNeeds;
};

const LevelTables kLevels[] = {
    {"level2", levels::level2Design, levels::level2Scenes, puzzles::addLevel2PuzzleNeeds, levels::level2AssetNeeds},
    {"level3", levels::level3Design, levels::level3Scenes, puzzles::addLevel3PuzzleNeeds, levels::level3AssetNeeds},
    {"level4", levels::level4Design, levels::level4Scenes, puzzles::addLevel4PuzzleNeeds, levels::level4AssetNeeds},
    {"level5", levels::level5Design, levels::level5Scenes, puzzles::addLevel5PuzzleNeeds, levels::level5AssetNeeds},
};

std::vector<std::string> flagsOf(const LevelTables& level) {
  engine::AssetNeeds needs(level.symbol);
  needs.addLevel(level.design());
  needs.addScenes(level.scenes());
  level.puzzleNeeds(needs);
  return needs.flagsNamed();
}

TEST(LevelTables, EveryFlagTheTablesNameIsAMemberOfTheirLevel) {
  const engine::LevelFlags members;
  for (const auto& level : kLevels) {
    auto named = flagsOf(level);
    EXPECT_FALSE(named.empty()) << level.symbol;
    for (const auto& flag : named) EXPECT_TRUE(members.has(flag)) << level.symbol << ": " << flag;
  }
}

TEST(LevelTables, EveryClipAndFrameTheTablesAddressIsDrawn) {
  for (const auto& level : kLevels) {
    SCOPED_TRACE(level.symbol);
    engine_testing::expectEverythingAddressedExists(level.assetNeeds);
  }
}

// A row's instance is what ties its behaviour to the level's picture: a row
// that says nothing of where it stands escapes the asset check.
TEST(LevelTables, EveryRowNamesWhereItsClipStands) {
  for (const auto& level : kLevels)
    for (const auto& row : level.scenes()) {
      const auto scope = row.at.scope;
      EXPECT_TRUE(scope == engine::Scope::Level || scope == engine::Scope::Room || scope == engine::Scope::Strip)
          << row.symbol;
      EXPECT_FALSE(row.at.path.empty() && scope != engine::Scope::Level) << row.symbol;
    }
}

// A clip re-bound to another symbol keeps its name and may keep its frames,
// yet loses the behaviour of its row; so does a puzzle's lock.
TEST(LevelTables, AnInstanceBoundToAnotherSymbolIsReported) {
  using engine_testing::expectEachEditReported;
  expectEachEditReported(levels::level2AssetNeeds,
                         {{"level2_main.clips", "clip aw_198 level2_pyxis", "clip aw_198 level2_amphora",
                           "'baseImage/aw_198' of 'level2' is no instance of 'level2_pyxis'"}});
  expectEachEditReported(levels::level3AssetNeeds,
                         {{"level3_main.clips", "clip zos2 zos2", "clip zos2 zos3", "is no instance of 'zos2'"},
                          {"level3_puzzles.clips", "clip s1 level3_button_1", "clip s1 level3_button_2",
                           "'baseImage/cup2/zos5/s1' of 'level3' is no instance of 'level3_button_1'"}});
  expectEachEditReported(levels::level4AssetNeeds,
                         {{"level4_side.clips", "clip egg2 level4_nest_egg2", "clip egg2 level4_nest_egg3",
                           "is no instance of 'level4_nest_egg2'"}});
  // Two instances of one name on different frames of the cabinet: each row
  // finds its own.
  expectEachEditReported(levels::level5AssetNeeds,
                         {{"level5_side.clips", "clip locj level5_strongbox", "clip locj level5_card_lock",
                           "is no instance of 'level5_strongbox'"}});
}

// The walk finds flags wherever a table may name them, so that a name the
// level lacks cannot hide in a corner of it.
TEST(LevelTables, TheFlagsNamedAreFoundInEveryPlaceATableNamesThem) {
  using namespace engine;
  LevelDesign design{
      .rooms = {{.label = "bg1", .heldAfterZoomOutWhen = {flagSet("pv1")}}},
      .containers = {{1, {.taken = {flagSet("th2")}, .guard = "fr3"}}},
      .freeFun1 = {.item = 1, .guard = "fr4"},
      .rezooms = {{.atEnd = {setFlag("pan5")}}},
      .counterStarts = {{"kk5", 0}},
      .useRules = {{.hotspot = 1,
                    .when = {flagClear("use6"), countIs("kk1", 2)},
                    .then = {count("kk2"), setCount("kk3", 1), showCount(inRoom("x"), "kk4"),
                             after(10, {onlyIf({flagSet("open7")}, {setFlag("pv8")})})}}},
  };
  SceneDesign scene{{{.pickups = {"thing9"},
                      .triggers = {{.when = {flagSet("pan10")}}},
                      .counters = {{.doneFlag = "pan11"}},
                      .sequences = {{.doneFlag = "pan12"}},
                      .jumps = {{.when = {flagSet("open13")}}}}}};
  AssetNeeds needs("level9");
  needs.addLevel(design);
  needs.addScene("level9_scene", scene);
  auto named = needs.flagsNamed();
  for (const char* flag : {"pv1", "th2", "fr3", "fr4", "pan5", "use6", "kk1", "kk2", "kk3", "kk4", "open7", "pv8",
                           "kk5", "th9", "pan10", "pan11", "pan12", "open13"})
    EXPECT_NE(std::find(named.begin(), named.end(), flag), named.end()) << flag;
  // A name outside the level's families or numbers is not one of its members.
  const LevelFlags members;
  for (const char* flag : {"use46", "th43", "pan14", "open", "kk8x"}) EXPECT_FALSE(members.has(flag)) << flag;
}

}  // namespace
