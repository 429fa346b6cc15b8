// Level 2's tables against the clip library: what the code addresses must be
// drawn under the names and with the frames the code uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine_fixture.hpp"
#include "levels/level3.hpp"

namespace {

namespace fs = std::filesystem;

TEST(Level3Assets, EverythingTheLevelAddressesExistsInTheLibrary) {
  auto problems = stage::checkNeeds(engine_testing::gameLibrary(), levels::level3AssetNeeds());
  for (auto& p : problems) ADD_FAILURE() << p;
}

// A copy of the clip files with one line changed, checked against the needs.
std::vector<std::string> problemsAfter(const std::string& file, const std::string& from, const std::string& to) {
  fs::path assets(AFTERHOURS_TEST_ASSETS);
  fs::path clips = fs::temp_directory_path() / ("afterhours_level3_clips_" + std::to_string(::getpid()));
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
  auto problems = stage::checkNeeds(lib, levels::level3AssetNeeds());
  fs::remove_all(clips);
  return problems;
}

TEST(Level3Assets, ARenamedChildOrAMissingFrameIsReported) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* reported;
  } cases[] = {
      {"level3_main.clips", "graphic level3/main/box-panel.svg name=zss1", "graphic level3/main/box-panel.svg name=zs2", "zss1"},
      {"level3.clips", "label 3 bg2", "label 3 bg3", "bg2"},
      {"level3_items.clips", "clip obj2 level3_icon_case_state", "clip obj9 level3_icon_case_state", "stobj2/obj2"},
      {"level3_side.clips", "clip ra6 level3_rack_slot", "clip ra7 level3_rack_slot", "ra6"},
      {"level3_puzzles.clips", "clip s9 level3_button_9", "clip s10 level3_button_9", "s9"},
      {"level3.clips", "clip hit14 engine_zoom_area", "clip hit15 engine_zoom_area", "hit14"},
  };
  for (const auto& c : cases) {
    auto problems = problemsAfter(c.file, c.from, c.to);
    bool named = false;
    for (auto& p : problems) named = named || p.find(c.reported) != std::string::npos;
    EXPECT_TRUE(named) << c.from << " -> " << c.to << ": " << problems.size() << " problems, none names " << c.reported;
  }
}

}  // namespace
