#pragma once
#include <filesystem>
#include <iosfwd>
#include <vector>

#include "engine/level_entry.hpp"
#include "platform/headless.hpp"

namespace platform::monkey {

// --monkey N with --walkthroughs and --coverage.
struct Options {
  long steps = 0;
  std::filesystem::path walkthroughs;  // folder of the levels' walkthrough scripts, or empty
  std::filesystem::path coverageFile;  // where what the run reached goes, or empty
  engine::LevelList levels;            // the game's levels, whose landmarks the player looks for
};

// The monkey: `options.steps` steps of a player who taps what is there, with
// random input mixed in and, now and then, a level's walkthrough replayed
// part of the way. After every step it checks the display list, the clock
// and the saved progress. The report, or the fault with its seed and step,
// goes to `out`; faults go to stderr as well. Answers the exit code: 0 clean,
// 1 a fault, 2 the game could not start.
int run(const LaunchOptions& launch, stage::GameMaker make, const Options& options, std::ostream& out);

// --coverage-report FILE...: the report of the facts in `files` joined, as a
// run prints its own.
int printCoverage(const std::vector<std::filesystem::path>& files, std::ostream& out);

}  // namespace platform::monkey
