// Memory of a whole play-through: every level's walkthrough script played in
// one process, as a player would, with a frame drawn every 33 ms on SDL's
// software renderer at the design size, as the desktop does. Reports the
// peak resident memory of the process and the raster cache at its largest,
// so that how memory grows with the levels can be read off level by level.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless.hpp"
#include "shell/shell_game.hpp"
#include "stage/automation.hpp"
#include "stage/renderer.hpp"
#include "stage/runtime.hpp"
#include "stage/text_engine.hpp"

namespace {

constexpr int kW = 1147, kH = 659;
constexpr long kFrameMs = 33;  // whole milliseconds: the script's own instants stay exact

std::filesystem::path assetDir() { return AFTERHOURS_BENCH_ASSETS; }
std::filesystem::path scriptDir() { return AFTERHOURS_BENCH_SCRIPTS; }

// Kilobytes of a line of /proc/self/status ("VmHWM", "VmRSS").
double statusMB(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  return 0;
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

std::vector<std::filesystem::path> walkthroughs() {
  std::vector<std::filesystem::path> found;
  for (const auto& e : std::filesystem::directory_iterator(scriptDir())) {
    auto name = e.path().filename().string();
    if (name.rfind("level", 0) == 0 && name.find("_walkthrough.ahs") != std::string::npos) found.push_back(e.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A store folder of its own; a script may come with the progress it starts
// from (a file of the same stem ending in ".store"), as the tests run it.
std::filesystem::path freshData(const std::filesystem::path& script) {
  auto dir = std::filesystem::temp_directory_path() / ("afterhours-memory-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto seed = std::filesystem::path(script).replace_extension(".store");
  if (std::filesystem::exists(seed)) std::filesystem::copy_file(seed, dir / "Ruzid.store");
  return dir;
}

void BM_AllLevels_PeakResident(benchmark::State& state) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
  std::unique_ptr<SDL_Surface, SurfaceFree> surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
  std::unique_ptr<SDL_Renderer, RendererFree> sdl(SDL_CreateSoftwareRenderer(surface.get()));
  stage::TextEngine text(assetDir() / "fonts");
  auto library = platform::loadLibrary(assetDir());
  if (!library) throw std::runtime_error("cannot read the clip library");
  const auto scripts = walkthroughs();
  double largestCache = 0;
  long frames = 0;
  for (auto _ : state) {
    stage::Renderer renderer(sdl.get(), text);
    for (const auto& script : scripts) {
      auto data = freshData(script);
      platform::HeadlessGame game({assetDir(), data, 1}, *library, [] { return shell::makeShellGame(); });
      std::ifstream in(script);
      std::string line;
      int lineNo = 0;
      auto frame = [&](long ms) {
        game.automation().execute("wait " + std::to_string(ms));
        renderer.draw(*game.runtime().stage().root(), kW, kH);
        largestCache = std::max(largestCache, static_cast<double>(renderer.cachedBytes()) / (1 << 20));
        ++frames;
      };
      while (std::getline(in, line)) {
        ++lineNo;
        line.erase(0, line.find_first_not_of(" \t"));
        if (line.empty() || line[0] == '#' || line.rfind("shot ", 0) == 0) continue;
        if (line.rfind("wait ", 0) == 0) {
          // Time passes a frame at a time, each one drawn.
          long left = std::stol(line.substr(5));
          for (; left > kFrameMs; left -= kFrameMs) frame(kFrameMs);
          frame(left);
          continue;
        }
        auto answer = game.automation().execute(line);
        if (!answer.ok) {
          state.SkipWithError((script.filename().string() + ":" + std::to_string(lineNo) + ": " + answer.text).c_str());
          return;
        }
        if (line == "quit") break;
      }
      state.counters[script.stem().string() + "_peak_MB"] = statusMB("VmHWM");
      std::filesystem::remove_all(data);
    }
  }
  state.counters["peak_resident_MB"] = statusMB("VmHWM");
  state.counters["largest_raster_cache_MB"] = largestCache;
  state.counters["frames_drawn"] = static_cast<double>(frames);
  state.counters["levels"] = static_cast<double>(scripts.size());
}

BENCHMARK(BM_AllLevels_PeakResident)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
