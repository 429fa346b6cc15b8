// The game's own level 2, reached from the menu as a player would, drawn on
// SDL's software renderer at the design size: frames of the 12x zoom onto
// the dial safe of the hall, the frame at rest once that zoom has its crisp
// raster, and how often the desktop loop would draw while nothing happens.
// Times are per frame, in milliseconds; the budget is 4 ms a frame.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "levels/level_list.hpp"
#include "platform/desktop.hpp"
#include "platform/headless.hpp"
#include "shell/shell_game.hpp"
#include "stage/renderer.hpp"
#include "stage/scene_signature.hpp"
#include "stage/text_engine.hpp"

#include "frame_stats.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 1147, kH = 659;
constexpr double kFrameMs = 1000.0 / 30;
// Area 8 of the hall, the dial safe, is the one zoomed into 12x.
constexpr int kTwelveFoldArea = 8;

std::filesystem::path assetDir() { return AFTERHOURS_BENCH_ASSETS; }

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// A store folder of its own, gone with the game.
class ScratchFolder {
 public:
  ScratchFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("afterhours-bench-" + std::to_string(::getpid()) + "-" +
               std::to_string(Clock::now().time_since_epoch().count()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct Fonts {
  Fonts() {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
  }
  ~Fonts() { TTF_Quit(); }
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
};

// The whole game, headless, in the hall of level 2 at rest, with a renderer
// of its own that can be started afresh (an empty raster cache).
class Level2Hall {
 public:
  Level2Hall()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)),
        sdl_(SDL_CreateSoftwareRenderer(surface_.get())),
        text_(assetDir() / "fonts") {
    if (!sdl_) throw std::runtime_error(SDL_GetError());
    platform::returnFreedPixelsAtOnce();  // as the desktop does
    auto library = platform::loadLibrary(assetDir());
    if (!library) throw std::runtime_error("cannot read the clip library");
    platform::LaunchOptions options;
    options.assetDir = assetDir();
    options.dataDir = data_.path();
    options.seed = 1;
    game_ = std::make_unique<platform::HeadlessGame>(options, std::move(*library),
                                                     [] { return shell::makeShellGame(levels::allLevels()); });
    // Menu, level select, level 2: the way a player gets there.
    for (const char* line : {"wait 6000", "tap play_btn", "wait 2000", "tap nextlevel", "wait 1200",
                             "tap coml/comlevel/levl2", "wait 1000", "expect @level.room == bg1"})
      command(line);
    freshRenderer();
  }

  void command(const std::string& line) {
    auto a = game_->automation().execute(line);
    if (!a.ok) throw std::runtime_error(line + ": " + a.text);
  }

  // Moves the game on by one frame, as the desktop loop does before drawing.
  void advance() {
    runtime().advance(kFrameMs);
    runtime().settle();
  }
  double timedDraw() {
    auto t0 = Clock::now();
    renderer_->draw(root(), kW, kH);
    SDL_RenderPresent(sdl_.get());
    return millis(Clock::now() - t0);
  }
  // Draws until every crisp raster is in.
  void settleDrawing() {
    renderer_->draw(root(), kW, kH);
    while (renderer_->busy()) {
      renderer_->flush();
      renderer_->draw(root(), kW, kH);
    }
  }
  // Forgets every raster, then draws the hall as it stands, crisp.
  void freshRenderer() {
    renderer_.reset();
    renderer_ = std::make_unique<stage::Renderer>(sdl_.get(), text_);
    runtime().settle();
    settleDrawing();
  }

  // What the last frame put on the output.
  std::vector<std::uint32_t> picture() const {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
      std::memcpy(px.data() + static_cast<std::size_t>(y) * kW, row, static_cast<std::size_t>(kW) * 4);
    }
    return px;
  }

  stage::Runtime& runtime() { return game_->runtime(); }
  stage::Clip& root() { return *runtime().stage().root(); }
  stage::Renderer& renderer() { return *renderer_; }

 private:
  Fonts fonts_;
  ScratchFolder data_;
  std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
  std::unique_ptr<SDL_Renderer, RendererFree> sdl_;
  stage::TextEngine text_;
  std::unique_ptr<platform::HeadlessGame> game_;
  std::unique_ptr<stage::Renderer> renderer_;
};

// Every frame of the 1 s zoom, 30 a second, the worker given the time between
// frames as in the game. Each zoom starts on a renderer that has only the
// hall at rest cached, like the first look at that place. Also counted: the
// frames after the zoom's end until the picture is the crisp one (the one
// drawn once every raster is in), and until the renderer has nothing left to
// prepare, which the desktop loop keeps drawing for; and the worst frames
// after the zoom and of the zoom back out.
void BM_Level2_ZoomTween12x(benchmark::State& state) {
  Level2Hall hall;
  const int framesPerZoom = int(1000 / kFrameMs);
  int frame = framesPerZoom, over = 0, zooms = 0, finished = 0, toCrisp = 0, toIdle = 0, neverCrisp = 0;
  double worst = 0, after = 0, back = 0;
  std::vector<double> times;
  auto nextFrame = [&] {
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kFrameMs));
    hall.advance();
    return hall.timedDraw();
  };
  auto finishZoom = [&] {
    std::vector<std::vector<std::uint32_t>> shown;
    for (int k = 0; k < 60 && hall.renderer().busy(); ++k) {
      after = std::max(after, nextFrame());
      shown.push_back(hall.picture());
    }
    toIdle += int(shown.size());
    hall.settleDrawing();
    const auto crisp = hall.picture();
    auto first = std::find(shown.begin(), shown.end(), crisp);
    // Crisp from the first frame after the zoom on, or only when settled.
    if (first == shown.end() && !shown.empty()) ++neverCrisp;
    toCrisp += shown.empty() ? 0 : int(first - shown.begin()) + 1;
    // Back out, 0.5 s, frame by frame too.
    hall.command("tap @level/pback_btn");
    for (int k = 0; k < 21; ++k) back = std::max(back, nextFrame());
  };
  for (auto _ : state) {
    if (frame == framesPerZoom) {
      if (zooms > 0) {
        finishZoom();
        ++finished;
      }
      hall.freshRenderer();
      hall.command("tap @level/hit" + std::to_string(kTwelveFoldArea));
      frame = 0;
      ++zooms;
    }
    hall.advance();
    double ms = hall.timedDraw();
    ++frame;
    state.SetIterationTime(ms / 1000);
    times.push_back(ms);
    worst = std::max(worst, ms);
    if (ms > 4) ++over;
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(std::max(0.0, kFrameMs - ms)));
  }
  // A zoom cut short by the end of the run says nothing about its end.
  if (frame == framesPerZoom) {
    finishZoom();
    ++finished;
  }
  state.counters["worst_ms"] = worst;
  state.counters["p99_ms"] = percentile(times, 0.99);
  state.counters["frames_over_4ms"] = over;
  state.counters["frames_until_crisp"] = double(toCrisp) / std::max(1, finished);
  state.counters["frames_until_idle"] = double(toIdle) / std::max(1, finished);
  state.counters["worst_ms_after_zoom"] = after;
  state.counters["worst_ms_zooming_back"] = back;
  state.counters["zooms_not_crisp_in_60_frames"] = neverCrisp;
}

// The 12x view at rest once its crisp raster is in.
void BM_Level2_Steady12x(benchmark::State& state) {
  Level2Hall hall;
  hall.command("tap @level/hit" + std::to_string(kTwelveFoldArea));
  hall.command("wait 1100");
  hall.settleDrawing();
  for (auto _ : state) benchmark::DoNotOptimize(hall.timedDraw());
  state.counters["cache_MB"] = double(hall.renderer().cachedBytes()) / (1 << 20);
}

// The hall at rest for 100 frames: the desktop loop draws a frame only when
// the scene's signature changes (or pictures are still being prepared).
void BM_Level2_IdleRedraws(benchmark::State& state) {
  Level2Hall hall;
  const stage::Rect view{0, 0, double(kW), double(kH)};
  double redrawn = 0, changed = 0, dirty = 0;
  for (auto _ : state) {
    std::uint64_t shown = stage::sceneSignature(hall.root(), view);
    int draws = 0, changes = 0;
    for (int i = 0; i < 100; ++i) {
      hall.advance();
      bool draw = hall.renderer().busy();
      auto& st = hall.runtime().stage();
      if (st.dirty()) {
        ++dirty;
        st.clearDirty();
        std::uint64_t now = stage::sceneSignature(hall.root(), view);
        if (now != shown) {
          shown = now;
          draw = true;
          ++changes;
        }
      }
      if (draw) {
        hall.timedDraw();
        ++draws;
      }
    }
    redrawn += draws;
    changed += changes;
  }
  state.counters["redrawn_of_100"] = redrawn / double(state.iterations());
  state.counters["signature_changes_of_100"] = changed / double(state.iterations());
  // Frames in which something on the display list changed at all, seen or not.
  state.counters["dirty_of_100"] = dirty / double(state.iterations());
}

BENCHMARK(BM_Level2_ZoomTween12x)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(150);
BENCHMARK(BM_Level2_Steady12x)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_Level2_IdleRedraws)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
