// Level 2's tables against the clip library: what the code addresses must be
// drawn under the names and with the frames the code uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine_fixture.hpp"
#include "levels/level2.hpp"

namespace {

namespace fs = std::filesystem;

TEST(Level2Assets, EverythingTheLevelAddressesExistsInTheLibrary) {
  auto problems = stage::checkNeeds(engine_testing::gameLibrary(), levels::level2AssetNeeds());
  for (auto& p : problems) ADD_FAILURE() << p;
}

// A copy of the clip files with one line changed, checked against the needs.
std::vector<std::string> problemsAfter(const std::string& file, const std::string& from, const std::string& to) {
  fs::path assets(AFTERHOURS_TEST_ASSETS);
  fs::path clips = fs::temp_directory_path() / ("afterhours_level2_clips_" + std::to_string(::getpid()));
  fs::remove_all(clips);
  fs::copy(assets / "clips", clips);
  std::ifstream in(clips / file);
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  std::string s = text.str();
  auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  std::ofstream(clips / file) << s;
  auto lib = stage::Library::load(clips, assets / "art");
  auto problems = stage::checkNeeds(lib, levels::level2AssetNeeds());
  fs::remove_all(clips);
  return problems;
}

TEST(Level2Assets, ARenamedChildOrAMissingFrameIsReported) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* reported;
  } cases[] = {
      {"level2_main.clips", "clip s2 level2_moon_button", "clip s3 level2_moon_button", "s2"},
      {"level2.clips", "label 3 bg2", "label 3 bg3", "bg2"},
      {"level2_items.clips", "clip obj4 level2_icon_casket_state", "clip obj9 level2_icon_casket_state", "stobj4/obj4"},
      {"level2_side.clips", "clip place1 level2_door_lock", "clip place2 level2_door_lock", "place1"},
      {"level2_puzzles.clips", "clip s9 level2_horse_tile", "clip s10 level2_horse_tile", "s9"},
      {"level2.clips", "clip hit15 engine_zoom_area", "clip hit16 engine_zoom_area", "hit15"},
  };
  for (const auto& c : cases) {
    auto problems = problemsAfter(c.file, c.from, c.to);
    bool named = false;
    for (auto& p : problems) named = named || p.find(c.reported) != std::string::npos;
    EXPECT_TRUE(named) << c.from << " -> " << c.to << ": " << problems.size() << " problems, none names " << c.reported;
  }
}

}  // namespace
