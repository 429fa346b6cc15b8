#pragma once
// A level's tables against the game's clip library: what the code addresses
// must be drawn under the names and with the frames the code uses.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine_fixture.hpp"

namespace engine_testing {

using NeedsOf = std::vector<stage::AssetNeed> (*)();

// The problems of a copy of the clip files with one text changed.
inline std::vector<std::string> problemsAfter(NeedsOf needs, const std::string& file, const std::string& from,
                                              const std::string& to) {
  namespace fs = std::filesystem;
  fs::path assets(AFTERHOURS_TEST_ASSETS);
  fs::path clips = fs::temp_directory_path() / ("afterhours_clips_" + std::to_string(::getpid()));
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
  auto problems = stage::checkNeeds(lib, needs());
  fs::remove_all(clips);
  return problems;
}

struct ClipEdit {
  const char* file;
  const char* from;
  const char* to;
  const char* reported;  // what a problem must name
};

// Each edit of the clip files is reported by the level's asset check.
inline void expectEachEditReported(NeedsOf needs, std::initializer_list<ClipEdit> edits) {
  for (const auto& c : edits) {
    auto problems = problemsAfter(needs, c.file, c.from, c.to);
    bool named = false;
    for (auto& p : problems) named = named || p.find(c.reported) != std::string::npos;
    EXPECT_TRUE(named) << c.from << " -> " << c.to << ": " << problems.size() << " problems, none names " << c.reported;
  }
}

inline void expectEverythingAddressedExists(NeedsOf needs) {
  for (auto& p : stage::checkNeeds(gameLibrary(), needs())) ADD_FAILURE() << p;
}

}  // namespace engine_testing
