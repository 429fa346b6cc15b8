// A whole protocol script, one command a line, fed to a fresh headless game
// as --control would: every line answers "ok", "ok VALUE" or "err MESSAGE" on
// one line, and the clock never runs backwards. Each script starts from an
// empty data folder so that a finding replays on its own.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "levels/level_list.hpp"
#include "platform/headless.hpp"
#include "shell/shell_game.hpp"
#include "stage/automation.hpp"
#include "stage/runtime.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// Game time a script may spend waiting: a second of it costs about 50 ms
// here, and a single wait may ask for an hour. The game's own limit on a
// wait is checked by the tests; here the time goes into commands.
constexpr double kWaitBudgetMs = 2500;

fs::path dataDir() {
  static const TempFolder folder("afterhours-fuzz-protocol");
  return folder.path() / "data";
}

const stage::Library& library() {
  static const stage::Library lib = [] {
    auto loaded = platform::loadLibrary(AFTERHOURS_FUZZ_ASSETS);
    if (!loaded) std::abort();
    return std::move(*loaded);
  }();
  return lib;
}

// Parsed once: the settings have a fuzzer of their own, and parsing them for
// every script would spend the time there.
const shell::Settings& settings() {
  static const shell::Settings parsed = shell::builtInSettings();
  return parsed;
}

// The milliseconds of a wait line, read as the protocol reads them.
std::optional<double> waitOf(const std::string& line) {
  std::istringstream words(line);
  std::string cmd, ms;
  if (!(words >> cmd) || cmd != "wait" || !(words >> ms)) return std::nullopt;
  double v = 0;
  auto r = std::from_chars(ms.data(), ms.data() + ms.size(), v);
  if (r.ec != std::errc() || r.ptr != ms.data() + ms.size()) return std::nullopt;
  return v;
}

bool writesFiles(const std::string& line) {
  std::istringstream words(line);
  std::string cmd;
  return words >> cmd && cmd == "shot";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  (void)library();
  (void)settings();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::error_code ec;
  fs::remove_all(dataDir(), ec);
  fs::create_directories(dataDir());
  platform::LaunchOptions launch;
  launch.assetDir = AFTERHOURS_FUZZ_ASSETS;
  launch.dataDir = dataDir();
  platform::HeadlessGame game(launch, library(), [] { return shell::makeShellGame(levels::allLevels(), {}, settings()); });

  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  double waited = 0;
  for (std::string line; std::getline(script, line);) {
    if (writesFiles(line)) continue;
    if (auto ms = waitOf(line); ms && *ms > 0) {
      if (!(waited + *ms <= kWaitBudgetMs)) continue;
      waited += *ms;
    }
    auto before = game.runtime().clock().now();
    auto answer = game.automation().execute(line);
    if (game.runtime().clock().now() < before) std::abort();
    if (!answer.ok && answer.text.empty()) std::abort();
    if (answer.line().find('\n') != std::string::npos) std::abort();
    if (answer.quit) break;
  }
  return 0;
}
