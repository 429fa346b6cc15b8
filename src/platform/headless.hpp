#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "stage/game.hpp"
#include "stage/store_files.hpp"

namespace platform {

class OffscreenCanvas;

struct LaunchOptions {
  std::filesystem::path assetDir;
  std::filesystem::path dataDir;
  std::uint64_t seed = 1;
  std::shared_ptr<stage::StoreFiles> storeFiles;  // the system's when empty
  bool noDataDir = false;  // no folder could be found for the progress: it lives in memory only
};

// The game without a window: time moves only when told to, drawing goes to
// memory, and what would reach the outside world is recorded.
class HeadlessGame {
 public:
  HeadlessGame(const LaunchOptions& options, stage::Library library, stage::GameMaker make);
  ~HeadlessGame();

  stage::Runtime& runtime() { return *runtime_; }
  stage::Automation& automation() { return *automation_; }
  stage::Game& game() { return *game_; }
  bool shot(const std::string& file, std::string& error);

 private:
  std::unique_ptr<stage::Runtime> runtime_;
  std::unique_ptr<stage::Game> game_;
  std::unique_ptr<stage::Automation> automation_;
  std::unique_ptr<OffscreenCanvas> canvas_;
  std::filesystem::path fontDir_;
};

// --control: commands from `in`, one answer a line on `out`.
int runControl(const LaunchOptions& options, stage::GameMaker make, std::istream& in, std::ostream& out);
// --script FILE: stops at the first failure with FILE:LINE: message.
int runScript(const LaunchOptions& options, stage::GameMaker make, const std::filesystem::path& script);

// Loads the clip library or prints why not.
std::optional<stage::Library> loadLibrary(const std::filesystem::path& assetDir);
// Loads the clip library or says why not in `error` (with the file and line).
std::optional<stage::Library> loadLibrary(const std::filesystem::path& assetDir, std::string& error);

}  // namespace platform
