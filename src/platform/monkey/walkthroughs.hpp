#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace platform::monkey {

// A level's walkthrough script as the monkey replays it: its commands in
// order, comments and blank lines left out.
struct Walkthrough {
  std::string name;  // the file name
  std::vector<std::string> commands;
  // The progress it starts from (levelN_walkthrough.store beside it), or empty
  // for a new player's.
  std::filesystem::path progress;
};

// Every level<N>_walkthrough.ahs in `dir`, by name; none when `dir` is empty
// or missing. Levels are found by their files, so a level whose script lands
// later is replayed without a change here.
std::vector<Walkthrough> findWalkthroughs(const std::filesystem::path& dir);

}  // namespace platform::monkey
