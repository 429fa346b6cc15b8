#include "platform/monkey/monkey.hpp"

#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>

#include "platform/monkey/coverage.hpp"
#include "platform/monkey/guide.hpp"
#include "platform/monkey/invariants.hpp"
#include "platform/monkey/observer.hpp"
#include "platform/monkey/store_watch.hpp"
#include "platform/monkey/walkthroughs.hpp"
#include "shell/progress.hpp"
#include "stage/runtime.hpp"
#include "stage/store.hpp"

namespace platform::monkey {
namespace {

// The walkthroughs deal their boards from this seed, as their tests run them.
constexpr std::uint64_t kWalkthroughSeed = 1;
// A step replays a walkthrough prefix once in this many.
constexpr unsigned kReplayOneIn = 250;
// Replays play as a new player, in a data folder of their own.
constexpr const char* kReplayFolder = "walkthrough";

class Run {
 public:
  Run(const LaunchOptions& launch, stage::GameMaker make, const Options& options, stage::Library library)
      : launch_(launch),
        make_(make),
        rng_(launch.seed),
        current_(launch),
        watch_(launch.dataDir),
        landmarks_(Landmarks::of(options.levels)),
        observer_(coverage_, landmarks_),
        guide_(rng_, observer_, landmarks_),
        walkthroughs_(findWalkthroughs(options.walkthroughs)),
        game_(std::make_unique<HeadlessGame>(current_, std::move(library), make_)) {}

  // One step; throws on a fault.
  void step() {
    if (!walkthroughs_.empty() && rng_() % kReplayOneIn == 0) {
      replay();
    } else {
      View view = viewOf(*game_);
      auto shown = pressables(view);
      observer_.look(*game_, view, shown);
      move_ = guide_.step(*game_, view, shown);
    }
    check();
    if (game_->runtime().exitRequested()) restart();
  }

  void finish() {
    View view = viewOf(*game_);
    observer_.look(*game_, view, pressables(view));
  }

  const std::string& move() const { return move_; }
  const Coverage& coverage() const { return coverage_; }

 private:
  // The player quit: a new run of the game on the same data, which reads
  // its clip library again as a real start would.
  void restart() {
    std::string error;
    auto library = loadLibrary(current_.assetDir, error);
    if (!library) throw std::runtime_error("the game could not start again: " + error);
    game_.reset();
    game_ = std::make_unique<HeadlessGame>(current_, std::move(*library), make_);
    observer_.restarted();
    lastTime_ = 0;
    mutedBefore_ = false;
    heardBefore_ = 0;
  }

  void check() {
    auto& rt = game_->runtime();
    if (rt.clock().now() < lastTime_) throw std::runtime_error("the clock went backwards");
    lastTime_ = rt.clock().now();
    if (auto e = brokenInvariant(*rt.stage().root(), nullptr); !e.empty()) throw std::runtime_error(e);
    if (auto e = watch_.check(); !e.empty()) throw std::runtime_error("saved progress: " + e);
    checkSilence();
  }

  // The sound button's silence holds for the effects: over a step that began
  // and ended muted (or hushed), nothing may have been heard.
  void checkSilence() {
    std::string error;
    auto soundVar = game_->automation().get("@shell.soundVar", error);
    // Level 1's pause hushes the effects too, until the music comes back.
    bool muted = (soundVar && *soundVar == "true") || game_->runtime().sound().hushed();
    const auto& heard = game_->runtime().sound().heard();
    if (mutedBefore_ && muted && heard.size() > heardBefore_)
      throw std::runtime_error("sound effect '" + heard.back().name + "' heard while the sound is off");
    mutedBefore_ = muted;
    heardBefore_ = heard.size();
  }

  // A new player plays a level's walkthrough up to a random command, as
  // its script would, then the run goes on at random from there.
  void replay() {
    const Walkthrough& w = walkthroughs_[rng_() % walkthroughs_.size()];
    // A third of the replays play the whole walkthrough, so that what only
    // its end reaches (the exit, the banner, the next screen) is soaked too.
    std::size_t length = rng_() % 3 == 0 ? w.commands.size() : 1 + rng_() % w.commands.size();
    current_ = launch_;
    current_.seed = kWalkthroughSeed;
    current_.dataDir = launch_.dataDir / kReplayFolder;
    std::filesystem::remove_all(current_.dataDir);
    if (!w.progress.empty()) {
      std::filesystem::create_directories(current_.dataDir);
      std::filesystem::copy_file(w.progress, current_.dataDir / stage::Store::fileName(shell::kProgressStore));
    }
    watch_ = StoreWatch(current_.dataDir);
    restart();
    move_ = "replay " + w.name + " to command " + std::to_string(length);
    coverage_.add(Coverage::kReplay, "-", w.name);
    for (std::size_t i = 0; i < length; ++i) {
      const std::string& command = w.commands[i];
      if (command.starts_with("shot ")) continue;
      View view = viewOf(*game_);
      auto shown = pressables(view);
      observer_.look(*game_, view, shown);
      notePress(view, command);
      auto answer = game_->automation().execute(command);
      if (!answer.ok) {
        coverage_.add(Coverage::kReplay, "-", w.name + " stopped at command " + std::to_string(i + 1));
        return;
      }
      if (answer.quit) {
        restart();
        return;
      }
      check();
      if (game_->runtime().exitRequested()) {
        restart();
        return;
      }
    }
    if (length == w.commands.size()) coverage_.add(Coverage::kReplay, "-", w.name + " to its end");
  }

  // A scripted tap counts as a press like the monkey's own.
  void notePress(const View& view, const std::string& command) {
    if (!command.starts_with("tap ")) return;
    std::string error, why;
    auto clip = game_->automation().resolve(command.substr(4), error);
    if (!clip) return;
    if (auto at = game_->automation().tapPoint(clip, why))
      observer_.pressing(view, game_->runtime().stage().hitTest(*at).get());
  }

  LaunchOptions launch_;
  stage::GameMaker make_;
  std::mt19937_64 rng_;
  LaunchOptions current_;
  StoreWatch watch_;
  Coverage coverage_;
  Landmarks landmarks_;
  Observer observer_;
  Guide guide_;
  std::vector<Walkthrough> walkthroughs_;
  std::unique_ptr<HeadlessGame> game_;
  stage::Micros lastTime_ = 0;
  bool mutedBefore_ = false;
  std::size_t heardBefore_ = 0;
  std::string move_ = "start";
};

// False when the coverage file could not be written: a soak that joins the
// files would otherwise report less than was reached without a word.
bool report(const Run& run, const Options& options, std::ostream& out) {
  run.coverage().print(out);
  if (options.coverageFile.empty()) return true;
  std::ofstream file(options.coverageFile);
  run.coverage().write(file);
  file.close();
  if (file) return true;
  out << "monkey: cannot write " << options.coverageFile.string() << "\n";
  std::cerr << "monkey: cannot write " << options.coverageFile.string() << "\n";
  return false;
}

}  // namespace

int run(const LaunchOptions& launch, stage::GameMaker make, const Options& options, std::ostream& out) {
  std::string error;
  auto library = loadLibrary(launch.assetDir, error);
  if (!library) {
    std::cerr << error << "\n";
    return 2;
  }
  Run monkey(launch, make, options, std::move(*library));
  for (long step = 1; step <= options.steps; ++step) {
    try {
      monkey.step();
    } catch (const std::exception& e) {
      std::string line = "monkey: seed " + std::to_string(launch.seed) + " step " + std::to_string(step) + " (" +
                         monkey.move() + "): " + e.what();
      out << line << std::endl;
      std::cerr << line << std::endl;
      report(monkey, options, out);
      return 1;
    }
  }
  monkey.finish();
  out << "monkey: " << options.steps << " steps clean (seed " << launch.seed << ")\n";
  return report(monkey, options, out) ? 0 : 1;
}

int printCoverage(const std::vector<std::filesystem::path>& files, std::ostream& out) {
  Coverage joined;
  for (const auto& f : files) {
    std::ifstream in(f);
    if (!in) {
      std::cerr << "afterhours: cannot read " << f.string() << "\n";
      return 2;
    }
    if (joined.read(in) == 0) {
      std::cerr << "afterhours: " << f.string() << " holds no coverage written by --coverage\n";
      return 2;
    }
  }
  joined.print(out);
  return 0;
}

}  // namespace platform::monkey
