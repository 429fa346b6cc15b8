// Memory of a whole play-through: every level's walkthrough script played in
// one process, as a player would, with a frame drawn every 33 ms on SDL's
// software renderer at the design size, as the desktop does. Reports the
// peak resident memory of the process and the raster cache at its largest,
// so that how memory grows with the levels can be read off level by level:
//
//     build/bench/afterhours_bench --benchmark_filter=AllLevels --benchmark_counters_tabular=true
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/desktop.hpp"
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

// Bytes the allocator hands out from its heap (small blocks: parsed
// pictures, the display list) as against what it maps for big ones
// (rasters, textures), to tell which of them grows with the levels.
double heapInUseMB() {
#if defined(__GLIBC__)
  return static_cast<double>(mallinfo2().uordblks) / (1 << 20);
#else
  return 0;
#endif
}

// Counters per level: the process's peak so far ("levelN_peak_MB"), what it
// holds once the level is over ("levelN_end_MB"), the part of that in small
// blocks ("levelN_heap_MB") and the raster cache at its largest during the
// level. AFTERHOURS_MEMORY_TRACE=1 also names, on stderr, the script line of
// each frame that raised the peak by more than 2 MB.
void BM_AllLevels_PeakResident(benchmark::State& state) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
  platform::returnFreedPixelsAtOnce();  // as the desktop does
  std::unique_ptr<SDL_Surface, SurfaceFree> surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
  std::unique_ptr<SDL_Renderer, RendererFree> sdl(SDL_CreateSoftwareRenderer(surface.get()));
  stage::TextEngine text(assetDir() / "fonts");
  auto library = platform::loadLibrary(assetDir());
  if (!library) throw std::runtime_error("cannot read the clip library");
  const auto scripts = walkthroughs();
  const bool trace = std::getenv("AFTERHOURS_MEMORY_TRACE") != nullptr;
  double largestCache = 0;
  long frames = 0;
  // Code, libraries and the clip library, before a picture is drawn.
  state.counters["before_drawing_MB"] = statusMB("VmRSS");
  for (auto _ : state) {
    stage::Renderer renderer(sdl.get(), text);
    for (const auto& script : scripts) {
      const std::string stem = script.stem().string();
      const std::string level = stem.substr(0, stem.find('_'));
      auto data = freshData(script);
      platform::HeadlessGame game({assetDir(), data, 1}, *library, [] { return shell::makeShellGame(); });
      std::ifstream in(script);
      std::string line;
      int lineNo = 0;
      double levelCache = 0;
      auto frame = [&](long ms) {
        game.automation().execute("wait " + std::to_string(ms));
        double before = trace ? statusMB("VmHWM") : 0;
        renderer.draw(*game.runtime().stage().root(), kW, kH);
        double cache = static_cast<double>(renderer.cachedBytes()) / (1 << 20);
        levelCache = std::max(levelCache, cache);
        ++frames;
        if (trace && statusMB("VmHWM") > before + 2)
          std::fprintf(stderr, "%s:%d: peak %.1f -> %.1f MB, raster cache %.1f MB\n", stem.c_str(), lineNo, before,
                       statusMB("VmHWM"), cache);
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
      state.counters[level + "_peak_MB"] = statusMB("VmHWM");
      state.counters[level + "_end_MB"] = statusMB("VmRSS");
      state.counters[level + "_heap_MB"] = heapInUseMB();
      state.counters[level + "_raster_cache_MB"] = levelCache;
      largestCache = std::max(largestCache, levelCache);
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
