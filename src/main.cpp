// After Hours: an escape game in a museum at night.
#include <SDL.h>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "demo/demo_game.hpp"
#include "levels/level_list.hpp"
#include "platform/data_folder.hpp"
#include "platform/desktop.hpp"
#include "platform/headless.hpp"
#include "platform/monkey/monkey.hpp"
#include "platform/monkey/walkthroughs.hpp"
#include "shell/shell_game.hpp"
#include "stage/asset_error.hpp"
#include "stage/store_format.hpp"
#include "stage/text/fonts.hpp"
#include "stage/vector_art.hpp"

#ifndef AFTERHOURS_VERSION
// A build that defines the macro itself skips this fallback; `--version` streams the value
// straight to the output.
#define AFTERHOURS_VERSION "0"
#endif

namespace {

const char* kUsage =
    "usage: afterhours [options]\n"
    "  --windowed            play in a window instead of full screen (F11 toggles)\n"
    "  --demo                show the runtime demo instead of the game\n"
    "  --control             headless: read protocol commands from standard input\n"
    "  --script FILE         headless: run protocol commands from FILE\n"
    "  --monkey N            headless: N steps of a player and random input, checking invariants\n"
    "  --walkthroughs DIR    with --monkey: replay parts of the level walkthroughs in DIR\n"
    "  --coverage FILE       with --monkey: write what the run reached to FILE\n"
    "  --coverage-report FILE...  print what the monkey runs that wrote FILEs reached together\n"
    "  --seed N              seed of the game's random numbers (default 1)\n"
    "  --data-dir DIR        folder of the saved progress\n"
    "  --assets DIR          folder of the game's assets\n"
    "  --check-assets        validate the clip library and exit\n"
    "  --help                show this help\n"
    "  --version             show the version\n";

std::unique_ptr<stage::Game> makeDemo() { return demo::makeDemoGame(); }
std::unique_ptr<stage::Game> makeMain() { return shell::makeShellGame(levels::allLevels()); }

// The first source that answers wins: the option, then the environment variable, then folders
// relative to the program. The first two are returned unchecked; the others must contain a `clips`
// folder. If neither does, the path beside the program is returned all the same.
std::filesystem::path findAssets(const std::optional<std::string>& given) {
  if (given) return *given;
  if (const char* env = std::getenv("AFTERHOURS_ASSETS")) return env;
  std::filesystem::path base;
  // SDL hands over a string that the caller must free, hence the copy before `SDL_free`. On null,
  // `base` stays empty and the candidates are relative to the working directory.
  if (char* b = SDL_GetBasePath()) {
    base = b;
    SDL_free(b);
  }
  for (auto candidate : {base / "assets", base / ".." / "share" / "afterhours"})
    if (std::filesystem::is_directory(candidate / "clips")) return candidate;
  return base / "assets";
}

// The folder named on the command line, or the data home's. Without a
// usable one the progress lives in memory, the player is told that it could
// not be saved, and nothing is written anywhere (never into the folder the
// game was started from).
void findDataDir(const std::optional<std::string>& given, platform::LaunchOptions& options) {
  if (given) {
    options.dataDir = *given;
    return;
  }
  auto found = platform::findDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (found.fault.empty()) {
    options.dataDir = found.path;
    return;
  }
  std::cerr << "afterhours: " << found.fault << "\n";
  options.noDataDir = true;
}

int checkAssets(const std::filesystem::path& assets) {
  auto lib = platform::loadLibrary(assets);
  if (!lib) return 2;
  int bad = 0;
  auto report = [&bad](const std::vector<std::string>& problems) {
    for (auto& problem : problems) {
      std::cerr << problem << "\n";
      ++bad;
    }
  };
  for (auto make : {makeMain, makeDemo}) report(stage::checkNeeds(*lib, make()->assetNeeds()));
  report(lib->checkArt());
  report(lib->checkSounds(assets / "sound"));
  // A font that the window would refuse, or that fails with the first caption.
  report(stage::text::checkFonts(assets / "fonts"));
  // The window's icon is no clip's picture but must load all the same.
  try {
    stage::VectorArt::load(assets / "art" / "shell" / "app-icon.svg")->check();
  } catch (const stage::AssetError& e) {
    std::cerr << e.what() << "\n";
    ++bad;
  }
  if (bad) return 2;
  std::cout << "assets ok: " << lib->symbols().size() << " symbols\n";
  return 0;
}

// True only if the whole string is one number from 0 up. `12x` stops at the `x`, short of the end,
// and an empty or overflowing string sets an error. `-5` does parse, so `out` already holds -5
// when the last test refuses it; use `out` only after true.
bool parseCount(const std::string& s, long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
}

// Says what is wrong with the command line, then how it is used.
int badUsage(const std::string& fault) {
  std::cerr << "afterhours: " << fault << "\n" << kUsage;
  return 2;
}

std::string named(const std::filesystem::path& p) { return "'" + stage::printableName(p.string()) + "'"; }

// Folders and files named on the command line that would only fail at the
// end of a long run, or be quietly ignored. Nothing when all is well.
std::optional<std::string> pathFault(const std::optional<std::string>& dataDir,
                                     const std::optional<std::string>& walkthroughs,
                                     const std::optional<std::string>& coverage) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A data folder that does not exist yet is made on the first save, unless
  // a file stands where it or a folder above it would be.
  if (dataDir) {
    if (fs::exists(*dataDir, ec) && !fs::is_directory(*dataDir, ec))
      return "--data-dir " + named(*dataDir) + " is not a folder";
    if (auto file = platform::blockingFile(*dataDir))
      return "--data-dir " + named(*dataDir) + ": " + named(*file) + " is not a folder";
  }
  if (walkthroughs) {
    if (!fs::is_directory(*walkthroughs, ec)) return "--walkthroughs: no folder " + named(*walkthroughs);
    if (platform::monkey::findWalkthroughs(*walkthroughs).empty())
      return "--walkthroughs: no level walkthrough (levelN_walkthrough.ahs) in " + named(*walkthroughs);
  }
  if (coverage) {
    fs::path file = *coverage;
    if (fs::is_directory(file, ec)) return "--coverage " + named(file) + " is a folder";
    fs::path folder = file.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec))
      return "--coverage: no folder " + named(folder) + " to write " + named(file.filename()) + " in";
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool windowed = false, demo = false, control = false, check = false;
  std::optional<std::string> script, dataDir, assetDir, walkthroughs, coverage;
  std::optional<long> monkey;
  long seed = 1;
  auto usage = [](int code) {
    (code == 0 ? std::cout : std::cerr) << kUsage;
    return code;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A value that is missing, empty or the next option is a slip, never a name.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) return std::nullopt;
      return args[++i];
    };
    auto missing = [&] { return badUsage(a + " needs a value"); };
    auto count = [&](long& out) -> std::optional<int> {
      auto v = value();
      if (!v) return missing();
      if (!parseCount(*v, out))
        return badUsage(a + " wants a whole number from 0 to " + std::to_string(std::numeric_limits<long>::max()) +
                        ", got '" + *v + "'");
      return std::nullopt;
    };
    if (a == "--help" || a == "-h") return usage(0);
    if (a == "--version") {
      std::cout << "afterhours " << AFTERHOURS_VERSION << "\n";
      return 0;
    }
    if (a == "--coverage-report") {
      if (i + 1 >= args.size()) return missing();
      std::vector<std::filesystem::path> files(args.begin() + static_cast<long>(i) + 1, args.end());
      std::error_code ec;
      for (const auto& f : files)
        if (std::filesystem::is_directory(f, ec)) return badUsage("--coverage-report: " + named(f) + " is a folder");
      return platform::monkey::printCoverage(files, std::cout);
    }
    if (a == "--windowed") windowed = true;
    else if (a == "--demo") demo = true;
    else if (a == "--control") control = true;
    else if (a == "--check-assets") check = true;
    else if (a == "--script") { if (!(script = value())) return missing(); }
    else if (a == "--data-dir") { if (!(dataDir = value())) return missing(); }
    else if (a == "--assets") { if (!(assetDir = value())) return missing(); }
    else if (a == "--walkthroughs") { if (!(walkthroughs = value())) return missing(); }
    else if (a == "--coverage") { if (!(coverage = value())) return missing(); }
    else if (a == "--seed") {
      if (auto fault = count(seed)) return *fault;
    } else if (a == "--monkey") {
      long n = 0;
      if (auto fault = count(n)) return *fault;
      monkey = n;
    } else {
      return badUsage("unknown option '" + a + "'");
    }
  }
  // One way of running at a time; the others would be quietly dropped.
  std::vector<std::string> modes;
  if (control) modes.emplace_back("--control");
  if (script) modes.emplace_back("--script");
  if (monkey) modes.emplace_back("--monkey");
  if (check) modes.emplace_back("--check-assets");
  if (modes.size() > 1) return badUsage(modes[0] + " and " + modes[1] + " do not go together");
  if (!monkey && (walkthroughs || coverage))
    return badUsage(std::string(walkthroughs ? "--walkthroughs" : "--coverage") + " goes only with --monkey");
  if (auto fault = pathFault(dataDir, walkthroughs, coverage)) return badUsage(*fault);

  platform::LaunchOptions options;
  options.assetDir = findAssets(assetDir);
  options.seed = static_cast<std::uint64_t>(seed);
  // What a way of running does not catch itself (a font or the icon missing
  // once the window is open) still ends with its reason, never an abort.
  try {
    if (check) return checkAssets(options.assetDir);
    findDataDir(dataDir, options);
    stage::GameMaker make = demo ? makeDemo : makeMain;
    if (control) return platform::runControl(options, make, std::cin, std::cout);
    if (script) return platform::runScript(options, make, *script);
    if (monkey) {
      platform::monkey::Options m;
      m.steps = *monkey;
      if (walkthroughs) m.walkthroughs = *walkthroughs;
      if (coverage) m.coverageFile = *coverage;
      m.levels = levels::allLevels();
      return platform::monkey::run(options, make, m, std::cout);
    }
    return platform::runDesktop(options, make, windowed);
  } catch (const stage::AssetError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "afterhours: " << e.what() << "\n";
    return 1;
  }
}
