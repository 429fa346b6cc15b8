// Memory of a whole play-through: every level's walkthrough script played in
// one process, as a player would, with a frame drawn every 33 ms on SDL's
// software renderer at the design size, as the desktop does. Reports the
// peak resident memory of the process and the raster cache at its largest,
// so that how memory grows with the levels can be read off level by level:
//
//     build/bench/afterhours_bench --benchmark_filter=AllLevels --benchmark_counters_tabular=true
//
// Pictures gone from the screen let go of what parsing made of them; what
// that costs when the player comes back is measured by ZoomAfterReturn.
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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "levels/level_list.hpp"
#include "platform/desktop.hpp"
#include "platform/headless.hpp"
#include "shell/shell_game.hpp"
#include "stage/automation.hpp"
#include "stage/renderer.hpp"
#include "stage/runtime.hpp"
#include "stage/text_engine.hpp"
#include "stage/vector_art.hpp"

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

// Starts the process's peak resident memory (VmHWM) afresh from what it
// holds now, so that each level's own peak can be read.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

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

// Counters per level: the process's peak during that level alone
// ("levelN_peak_MB"; "peak_resident_MB" is that of the whole run), what it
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
  double largestCache = 0, wholePeak = 0;
  long frames = 0;
  // Code, libraries and the clip library, before a picture is drawn.
  state.counters["before_drawing_MB"] = statusMB("VmRSS");
  for (auto _ : state) {
    stage::Renderer renderer(sdl.get(), text);
    for (const auto& script : scripts) {
      wholePeak = std::max(wholePeak, statusMB("VmHWM"));
      resetPeak();
      const std::string stem = script.stem().string();
      const std::string level = stem.substr(0, stem.find('_'));
      auto data = freshData(script);
      platform::HeadlessGame game({assetDir(), data, 1}, *library, [] { return shell::makeShellGame(levels::allLevels()); });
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
      wholePeak = std::max(wholePeak, statusMB("VmHWM"));
      state.counters[level + "_end_MB"] = statusMB("VmRSS");
      state.counters[level + "_heap_MB"] = heapInUseMB();
      state.counters[level + "_raster_cache_MB"] = levelCache;
      largestCache = std::max(largestCache, levelCache);
      std::filesystem::remove_all(data);
    }
  }
  state.counters["peak_resident_MB"] = std::max(wholePeak, statusMB("VmHWM"));
  state.counters["largest_raster_cache_MB"] = largestCache;
  state.counters["frames_drawn"] = static_cast<double>(frames);
  state.counters["levels"] = static_cast<double>(scripts.size());
}

BENCHMARK(BM_AllLevels_PeakResident)->Iterations(1)->Unit(benchmark::kSecond);

using Clock = std::chrono::steady_clock;

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void pictures(const stage::Clip& c, std::vector<std::shared_ptr<const stage::VectorArt>>& out) {
  if (!c.visible()) return;
  if (const auto* g = std::get_if<stage::GraphicContent>(&c.content()); g && g->art) out.push_back(g->art);
  for (const auto& child : c.children()) pictures(*child, out);
}

// The hall of level 2, reached from the menu, drawn frame by frame at 30
// frames a second with the worker given the time between frames.
class Level2Visit {
 public:
  Level2Visit()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)),
        sdl_(SDL_CreateSoftwareRenderer(surface_.get())),
        text_(assetDir() / "fonts") {
    if (!sdl_) throw std::runtime_error(SDL_GetError());
    platform::returnFreedPixelsAtOnce();
    std::filesystem::create_directories(data_);
    auto library = platform::loadLibrary(assetDir());
    if (!library) throw std::runtime_error("cannot read the clip library");
    game_ = std::make_unique<platform::HeadlessGame>(platform::LaunchOptions{assetDir(), data_, 1}, std::move(*library),
                                                     [] { return shell::makeShellGame(levels::allLevels()); });
    for (const char* line : {"wait 6000", "tap play_btn", "wait 2000", "tap nextlevel", "wait 1200",
                             "tap coml/comlevel/levl2", "wait 1000", "expect @level.room == bg1"})
      command(line);
    settle();
  }
  ~Level2Visit() {
    game_.reset();
    std::filesystem::remove_all(data_);
  }
  Level2Visit(const Level2Visit&) = delete;
  Level2Visit& operator=(const Level2Visit&) = delete;

  void command(const std::string& line) {
    auto a = game_->automation().execute(line);
    if (!a.ok) throw std::runtime_error(line + ": " + a.text);
  }
  // One frame: the game moved on, drawn, then the rest of the frame's time
  // left to the worker. The drawing's milliseconds.
  double frame() {
    command("wait " + std::to_string(kFrameMs));
    auto t0 = Clock::now();
    renderer_.draw(*game_->runtime().stage().root(), kW, kH);
    double ms = millis(Clock::now() - t0);
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(std::max(0.0, kFrameMs - ms)));
    return ms;
  }
  void settle() {
    renderer_.draw(*game_->runtime().stage().root(), kW, kH);
    while (renderer_.busy()) {
      renderer_.flush();
      renderer_.draw(*game_->runtime().stage().root(), kW, kH);
    }
  }
  std::vector<std::uint32_t> picture() const {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
      std::memcpy(px.data() + static_cast<std::size_t>(y) * kW,
                  static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch,
                  static_cast<std::size_t>(kW) * 4);
    return px;
  }
  stage::Renderer& renderer() { return renderer_; }
  std::vector<std::shared_ptr<const stage::VectorArt>> shownPictures() const {
    std::vector<std::shared_ptr<const stage::VectorArt>> out;
    pictures(*game_->runtime().stage().root(), out);
    return out;
  }

 private:
  std::filesystem::path data_ = std::filesystem::temp_directory_path() /
                                ("afterhours-visit-" + std::to_string(::getpid()));
  std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
  std::unique_ptr<SDL_Renderer, RendererFree> sdl_;
  stage::TextEngine text_;
  std::unique_ptr<platform::HeadlessGame> game_;
  stage::Renderer renderer_{sdl_.get(), text_};
};

// The hall of level 2 left through the doorway for `range(0)` frames (200
// let its pictures go, 30 keep them), come back to, and zoomed into 12x
// (the dial safe) as soon as the way back has ended. Counted over the way
// back, the zoom and the frames after it until the crisp picture is in: the
// frames over 4 ms, the worst, and those until crisp. Also timed, on one
// thread: parsing every picture of the hall again (`reparse_hall_ms`) and
// remaking their hit masks (`remask_hall_ms`, and the slowest picture's, on
// the main thread at the first pointer move over it), as a release leaves
// them.
void BM_Level2_ZoomAfterReturn(benchmark::State& state) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
  Level2Visit visit;
  const int away = static_cast<int>(state.range(0));
  const int walk = static_cast<int>(1100 / kFrameMs) + 1, zoom = static_cast<int>(1000 / kFrameMs) + 1;
  int over = 0, toCrisp = 0, visits = 0;
  double worst = 0, sum = 0;
  long frames = 0;
  for (auto _ : state) {
    visit.command("tap @level/hit5");
    for (int k = 0; k < walk + away; ++k) visit.frame();
    visit.command("tap @level/vback_btn");
    auto timed = [&] {
      double ms = visit.frame();
      worst = std::max(worst, ms);
      sum += ms;
      ++frames;
      if (ms > 4) ++over;
    };
    for (int k = 0; k < walk; ++k) timed();
    visit.command("tap @level/hit8");
    for (int k = 0; k < zoom; ++k) timed();
    std::vector<std::vector<std::uint32_t>> shown;
    for (int k = 0; k < 60 && visit.renderer().busy(); ++k) {
      timed();
      shown.push_back(visit.picture());
    }
    visit.settle();
    auto first = std::find(shown.begin(), shown.end(), visit.picture());
    toCrisp += int(first - shown.begin()) + (first == shown.end() ? 0 : 1);
    ++visits;
    visit.command("tap @level/pback_btn");
    for (int k = 0; k < walk; ++k) visit.frame();
    visit.settle();
  }
  auto hall = visit.shownPictures();
  double reparse = 0, remask = 0, worstRemask = 0;
  for (const auto& art : hall) {
    art->release();
    auto t0 = Clock::now();
    art->render(art->viewBox(), 1, 1);
    auto t1 = Clock::now();
    art->release();
    auto t2 = Clock::now();
    art->opaqueAt({art->viewBox().x, art->viewBox().y});
    reparse += millis(t1 - t0);
    remask += millis(Clock::now() - t2);
    worstRemask = std::max(worstRemask, millis(Clock::now() - t2));
  }
  state.counters["frames_over_4ms"] = over;
  state.counters["worst_ms"] = worst;
  state.counters["average_ms"] = sum / std::max(1L, frames);
  state.counters["frames_until_crisp"] = double(toCrisp) / std::max(1, visits);
  state.counters["hall_pictures"] = static_cast<double>(hall.size());
  state.counters["reparse_hall_ms"] = reparse;
  state.counters["remask_hall_ms"] = remask;
  state.counters["remask_worst_picture_ms"] = worstRemask;
}

BENCHMARK(BM_Level2_ZoomAfterReturn)->Arg(30)->Arg(200)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
