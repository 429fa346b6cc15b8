// After Hours: an escape game in a museum at night.
#include <SDL.h>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "demo/demo_game.hpp"
#include "platform/desktop.hpp"
#include "platform/headless.hpp"
#include "shell/shell_game.hpp"
#include "stage/asset_error.hpp"
#include "stage/vector_art.hpp"

#ifndef AFTERHOURS_VERSION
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

std::unique_ptr<platform::Game> makeDemo() { return demo::makeDemoGame(); }
std::unique_ptr<platform::Game> makeMain() { return shell::makeShellGame(); }

std::filesystem::path findAssets(const std::optional<std::string>& given) {
  if (given) return *given;
  if (const char* env = std::getenv("AFTERHOURS_ASSETS")) return env;
  std::filesystem::path base;
  if (char* b = SDL_GetBasePath()) {
    base = b;
    SDL_free(b);
  }
  for (auto candidate : {base / "assets", base / ".." / "share" / "afterhours"})
    if (std::filesystem::is_directory(candidate / "clips")) return candidate;
  return base / "assets";
}

std::filesystem::path findDataDir(const std::optional<std::string>& given) {
  if (given) return *given;
  if (char* p = SDL_GetPrefPath("AfterHours", "afterhours")) {
    std::filesystem::path dir = p;
    SDL_free(p);
    return dir;
  }
  return ".";
}

int checkAssets(const std::filesystem::path& assets) {
  auto lib = platform::loadLibrary(assets);
  if (!lib) return 2;
  int bad = 0;
  for (auto make : {makeMain, makeDemo}) {
    for (auto& problem : stage::checkNeeds(*lib, make()->assetNeeds())) {
      std::cerr << problem << "\n";
      ++bad;
    }
  }
  for (auto& problem : lib->checkArt()) {
    std::cerr << problem << "\n";
    ++bad;
  }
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

bool parseCount(const std::string& s, long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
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
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "--help" || a == "-h") return usage(0);
    if (a == "--version") {
      std::cout << "afterhours " << AFTERHOURS_VERSION << "\n";
      return 0;
    }
    if (a == "--coverage-report") {
      if (i + 1 >= args.size()) return usage(2);
      return platform::printCoverage({args.begin() + static_cast<long>(i) + 1, args.end()});
    }
    if (a == "--windowed") windowed = true;
    else if (a == "--demo") demo = true;
    else if (a == "--control") control = true;
    else if (a == "--check-assets") check = true;
    else if (a == "--script") { if (!(script = value())) return usage(2); }
    else if (a == "--data-dir") { if (!(dataDir = value())) return usage(2); }
    else if (a == "--assets") { if (!(assetDir = value())) return usage(2); }
    else if (a == "--walkthroughs") { if (!(walkthroughs = value())) return usage(2); }
    else if (a == "--coverage") { if (!(coverage = value())) return usage(2); }
    else if (a == "--seed") {
      auto v = value();
      if (!v || !parseCount(*v, seed)) return usage(2);
    } else if (a == "--monkey") {
      auto v = value();
      long n = 0;
      if (!v || !parseCount(*v, n)) return usage(2);
      monkey = n;
    } else {
      std::cerr << "afterhours: unknown option '" << a << "'\n";
      return usage(2);
    }
  }
  platform::LaunchOptions options;
  options.assetDir = findAssets(assetDir);
  options.seed = static_cast<std::uint64_t>(seed);
  if (check) return checkAssets(options.assetDir);
  options.dataDir = findDataDir(dataDir);
  platform::GameMaker make = demo ? makeDemo : makeMain;
  if (control) return platform::runControl(options, make, std::cin, std::cout);
  if (script) return platform::runScript(options, make, *script);
  if (monkey) {
    platform::MonkeyOptions m;
    m.steps = *monkey;
    if (walkthroughs) m.walkthroughs = *walkthroughs;
    if (coverage) m.coverageFile = *coverage;
    return platform::runMonkey(options, make, m);
  }
  return platform::runDesktop(options, make, windowed);
}
