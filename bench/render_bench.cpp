// Frame cost of the renderer on SDL's software renderer at the design size:
// a busy vector room at rest (1x, 6x, 25x) and in the middle of a zoom, with
// 50 translucent sprites and a glowing icon on top; the same zoom of the
// game's own room with the most shapes. The budget is 4 ms a
// frame on one core. Times are per frame, in milliseconds.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <stdexcept>
#include <thread>

#include "platform/desktop.hpp"
#include "stage/clip.hpp"
#include "stage/renderer.hpp"
#include "stage/vector_art.hpp"

#include "frame_stats.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 1147, kH = 659;

std::filesystem::path artDir() { return std::filesystem::path(AFTERHOURS_BENCH_ASSETS) / "art" / "bench"; }

// The room picture of the levels with the most shapes in it: the one whose
// zoom costs the most, whichever level it is in as levels come and change.
std::filesystem::path busiestRoom() {
  const std::regex shape("<(path|rect|circle|ellipse|polygon|polyline|line)[\\s/>]");
  std::filesystem::path best;
  long most = -1;
  for (const auto& e : std::filesystem::recursive_directory_iterator(artDir().parent_path())) {
    const std::string rel = std::filesystem::relative(e.path(), artDir().parent_path()).generic_string();
    if (!e.is_regular_file() || rel.rfind("level", 0) != 0 || e.path().extension() != ".svg" ||
        e.path().filename().string().find("room") == std::string::npos)
      continue;
    std::ifstream in(e.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const long n = std::distance(std::sregex_iterator(text.begin(), text.end(), shape), std::sregex_iterator());
    if (n > most) {
      most = n;
      best = e.path();
    }
  }
  if (best.empty()) throw std::runtime_error("no room pictures under " + artDir().parent_path().string());
  return best;
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// The room under its own layer so that zooming it leaves the sprites and the
// icon alone, as the game's room view does.
class Scene {
 public:
  explicit Scene(bool withRoom = true, bool withSprites = true, bool glowing = true,
                 const std::filesystem::path& roomArt = artDir() / "busy-room.svg")
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)),
        sdl_(SDL_CreateSoftwareRenderer(surface_.get())),
        renderer_(sdl_.get(), stage::Renderer::CaptionPainter{}) {
    if (!sdl_) throw std::runtime_error(SDL_GetError());
    platform::returnFreedPixelsAtOnce();  // as the desktop does
    root_ = std::make_shared<stage::Clip>();
    if (withRoom) {
      room_ = std::make_shared<stage::Clip>();
      room_->setContent(stage::GraphicContent{stage::VectorArt::load(roomArt)});
      root_->addChild(room_);
    }
    if (withSprites) {
      auto sprite = stage::VectorArt::load(artDir() / "sprite.svg");
      for (int i = 0; i < 50; ++i) {
        auto s = std::make_shared<stage::Clip>();
        s->setContent(stage::GraphicContent{sprite});
        s->setPosition(40 + (i % 10) * 105, 60 + (i / 10) * 110);
        s->setAlpha(0.35 + 0.01 * i);
        root_->addChild(s);
      }
    }
    icon_ = std::make_shared<stage::Clip>();
    part_ = std::make_shared<stage::Clip>();
    part_->setContent(stage::GraphicContent{stage::VectorArt::load(artDir() / "icon.svg")});
    icon_->addChild(part_);
    icon_->setPosition(1040, 560);
    stage::Glow glow;
    glow.color = {255, 230, 120, 255};
    glow.blurX = glow.blurY = 6;
    glow.strength = 2;
    glow.quality = 2;
    if (glowing) icon_->setGlow(glow);
    root_->addChild(icon_);
  }

  // Shows the room at `scale` about the stage point (cx, cy).
  void zoom(double scale, double cx = 560, double cy = 600) {
    room_->setScale(scale);
    room_->setPosition(cx - cx * scale, cy - cy * scale);
  }
  void draw() {
    renderer_.draw(*root_, kW, kH);
    SDL_RenderPresent(sdl_.get());
  }
  // Until every crisp raster is in.
  void settle() {
    draw();
    while (renderer_.busy()) {
      renderer_.flush();
      draw();
    }
  }
  stage::Renderer& renderer() { return renderer_; }
  stage::Clip& iconPart() { return *part_; }

 private:
  std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
  std::unique_ptr<SDL_Renderer, RendererFree> sdl_;
  stage::Renderer renderer_;
  stage::ClipPtr root_, room_, icon_, part_;
};

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void steadyFrame(benchmark::State& state, double scale) {
  Scene scene;
  scene.zoom(scale);
  scene.settle();
  for (auto _ : state) scene.draw();
  state.counters["cache_MB"] = double(scene.renderer().cachedBytes()) / (1 << 20);
}

void BM_Frame_1x(benchmark::State& state) { steadyFrame(state, 1); }
void BM_Frame_Zoom6x(benchmark::State& state) { steadyFrame(state, 6); }
void BM_Frame_Zoom25x(benchmark::State& state) { steadyFrame(state, 25); }

// A zoom in progress: a new scale every frame, cycling through 1..12, frames
// 1/30 s apart so the worker delivers as it would in the game. Only the time
// the frame takes on the main thread counts.
void midTween(benchmark::State& state, Scene& scene) {
  scene.zoom(1);
  scene.settle();
  int frame = 0, over = 0;
  double worst = 0;
  std::vector<double> times;
  for (auto _ : state) {
    // The golden ratio keeps every frame's scale new.
    double s = 1 + 11 * std::fmod(frame++ * 0.6180339887, 1.0);
    scene.zoom(s);
    auto t0 = Clock::now();
    scene.draw();
    auto spent = Clock::now() - t0;
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
    times.push_back(millis(spent));
    worst = std::max(worst, millis(spent));
    if (millis(spent) > 4) ++over;
    std::this_thread::sleep_for(std::chrono::milliseconds(33) - spent);
  }
  state.counters["worst_ms"] = worst;
  state.counters["p99_ms"] = percentile(times, 0.99);
  state.counters["frames_over_4ms"] = over;
}

void BM_Frame_MidTween(benchmark::State& state) {
  Scene scene;
  midTween(state, scene);
}

// The room of the game with the most shapes, with the strip's worth of
// sprites and the glowing icon over it.
void BM_BusiestRoom_MidTween(benchmark::State& state) {
  const auto room = busiestRoom();
  state.SetLabel(std::filesystem::relative(room, artDir().parent_path()).generic_string());
  Scene scene(true, true, true, room);
  midTween(state, scene);
}

// What the worker spends on the crisp view once a 25x zoom has ended.
void BM_Reraster_View25x(benchmark::State& state) {
  auto room = stage::VectorArt::load(artDir() / "busy-room.svg");
  const double scale = 25;
  const stage::Rect region{560 - 560 / scale, 600 - 600 / scale, (kW + 32) / scale, (kH + 32) / scale};
  for (auto _ : state) benchmark::DoNotOptimize(room->render(region, kW + 32, kH + 32));
}

void BM_Reraster_Whole1x(benchmark::State& state) {
  auto room = stage::VectorArt::load(artDir() / "busy-room.svg");
  for (auto _ : state) benchmark::DoNotOptimize(room->render(room->viewBox(), kW, kH));
}

// The icon alone: without its glow, with it as cached, and with it made
// again every frame because something inside it changes.
void BM_Glow_None(benchmark::State& state) {
  Scene scene(false, false, false);
  scene.settle();
  for (auto _ : state) scene.draw();
}

void BM_Glow_Cached(benchmark::State& state) {
  Scene scene(false, false);
  scene.settle();
  for (auto _ : state) scene.draw();
}

void BM_Glow_Rebuilt(benchmark::State& state) {
  Scene scene(false, false);
  scene.settle();
  int flip = 0;
  for (auto _ : state) {
    scene.iconPart().setX((flip++ & 1) ? 1 : 0);
    scene.draw();
  }
}

BENCHMARK(BM_Frame_1x)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_Zoom6x)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_Zoom25x)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_MidTween)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(150);
BENCHMARK(BM_BusiestRoom_MidTween)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(150);
BENCHMARK(BM_Reraster_View25x)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reraster_Whole1x)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Glow_None)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Glow_Cached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Glow_Rebuilt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
