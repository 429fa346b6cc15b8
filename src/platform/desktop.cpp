#include "platform/desktop.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <string>
#include <variant>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/game_stage.hpp"
#include "platform/sdl_services.hpp"
#include "stage/clip.hpp"
#include "stage/render/pixels.hpp"
#include "stage/renderer.hpp"
#include "stage/scene_signature.hpp"
#include "stage/text_engine.hpp"
#include "stage/vector_art.hpp"

namespace platform {
namespace {

struct SdlVideo {
  bool ok = false;
  SdlVideo() { ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }
  ~SdlVideo() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct CursorDeleter {
  void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};

// A tween that changes nothing on screen (it moves something off the stage)
// is looked at again a display refresh later.
constexpr double kRefreshMs = 1000.0 / 60;

stage::Point toStage(SDL_Window* w, int x, int y) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(w, &ww, &wh);
  return {x * kStageFormat.width / std::max(1, ww), y * kStageFormat.height / std::max(1, wh)};
}

// The game's own icon on the window and in the task switcher. The asset
// check covers the picture, so a broken one never gets this far.
void setWindowIcon(SDL_Window& window, const std::filesystem::path& assetDir) {
  auto art = stage::VectorArt::load(assetDir / "art" / "shell" / "app-icon.svg");
  auto icon = art->render(art->viewBox(), 128, 128);
  if (!icon) return;
  stage::render::unpremultiply(*icon);
  SDL_SetWindowIcon(&window, icon.get());
}

// Parses every picture on show below `c` and makes its mask for hit testing,
// which the first frame and the first pointer move would otherwise wait for.
// A broken picture is left for the frame that draws it to report.
void prepareShown(const stage::Clip& c) {
  if (!c.visible()) return;
  if (const auto* g = std::get_if<stage::GraphicContent>(&c.content()); g && g->art) {
    try {
      g->art->check();
      const stage::Rect vb = g->art->viewBox();
      g->art->opaqueAt({vb.x + vb.w / 2, vb.y + vb.h / 2});
    } catch (const std::exception&) {
    }
  }
  for (const auto& child : c.children()) prepareShown(*child);
}

// How long each step to the first frame took, for AFTERHOURS_FRAME_STATS:
// the steps from the start of the desktop to the first presented frame, in
// milliseconds, and the clock reading of that frame (CLOCK_MONOTONIC on
// Linux), which bench/first_frame.py sets against the moment it started
// the process.
class StartTimes {
 public:
  explicit StartTimes(bool on) : on_(on), last_(Clock::now()) {}
  void mark(const char* step) {
    if (!on_) return;
    auto now = Clock::now();
    steps_ += " " + std::string(step) + " " + std::to_string(std::lround(ms(now - last_)));
    last_ = now;
  }
  void report() const {
    if (!on_) return;
    std::cerr << "afterhours: first frame shown at " << std::fixed << ms(last_.time_since_epoch())
              << " ms of the monotonic clock; steps (ms):" << steps_ << "\n";
    std::cerr.unsetf(std::ios::floatfield);
  }

 private:
  using Clock = std::chrono::steady_clock;
  static double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
  bool on_;
  Clock::time_point last_;
  std::string steps_;
};

}  // namespace

void returnFreedPixelsAtOnce() {
#if defined(__GLIBC__)
  // A fixed threshold also stops glibc from raising it past every big block
  // freed, which is what keeps them in the heap.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

int runDesktop(const LaunchOptions& options, stage::GameMaker make, bool windowed) {
  returnFreedPixelsAtOnce();
  StartTimes times(std::getenv("AFTERHOURS_FRAME_STATS") != nullptr);
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");  // keep the screen awake while playing
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");       // touches come as touches, once
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Video starts while this is the only thread: with no session bus, D-Bus
  // forks a helper from inside it, and a child forked while another thread
  // holds an allocator lock never gets past its first allocation.
  SdlVideo video;
  times.mark("video");
  // SDL falls back to drivers that draw nowhere when there is no screen.
  const char* driver = video.ok ? SDL_GetCurrentVideoDriver() : nullptr;
  bool nowhere = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy" ||
                            std::string(driver) == "evdev");
  if (!video.ok || nowhere || SDL_GetNumVideoDisplays() < 1) {
    std::cerr << "afterhours: no display available (" << (video.ok ? std::string("only the ") + (driver ? driver : "?") + " video driver" : SDL_GetError())
              << "); use --control or --script to run without one\n";
    return 1;
  }
  // Sound too may start a helper process, so it also comes before the thread.
  MixerSound sound;
  SystemLinks links;
  times.mark("sound");
  if (TTF_Init() != 0) {
    std::cerr << "afterhours: cannot start fonts: " << TTF_GetError() << "\n";
    return 1;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<SDL_Window, WindowDeleter> window(
      SDL_CreateWindow("After Hours", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       static_cast<int>(kStageFormat.width), static_cast<int>(kStageFormat.height), flags));
  if (!window) {
    std::cerr << "afterhours: cannot open a window: " << SDL_GetError() << "\n";
    return 1;
  }
  times.mark("window");

  // Making the renderer on a software GL takes most of the start. Meanwhile
  // a thread reads the clip library, starts the game, rasterises its first
  // screen at the window's size and opens the fonts; nothing else touches
  // them until it is done, and an early return still waits for it (the future's
  // destructor does).
  int windowW = 0, windowH = 0;
  SDL_GetWindowSizeInPixels(window.get(), &windowW, &windowH);
  std::unique_ptr<stage::Runtime> runtime;
  std::unique_ptr<stage::Game> game;
  stage::RastersAhead firstRasters;
  std::unique_ptr<stage::TextEngine> text;
  std::string libraryError;
  auto firstScreen = std::async(std::launch::async, [&] {
    auto lib = loadLibrary(options.assetDir, libraryError);
    if (!lib) return false;
    stage::RuntimeOptions ro;
    ro.assetDir = options.assetDir;
    ro.dataDir = options.dataDir;
    ro.noDataDir = options.noDataDir;
    ro.seed = options.seed;
    ro.format = kStageFormat;
    runtime = std::make_unique<stage::Runtime>(ro, std::move(*lib));
    runtime->sound().setBackend(&sound);
    sound.preloadEffects(options.assetDir / "sound");
    runtime->setLinkOpener(&links);
    game = make();
    game->start(*runtime);
    // Rasters first: a whole picture's raster gives it its hit mask too.
    firstRasters = stage::RastersAhead::make(*runtime->stage().root(), windowW, windowH, kStageFormat);
    prepareShown(*runtime->stage().root());
    text = std::make_unique<stage::TextEngine>(options.assetDir / "fonts");
    return true;
  });
  std::unique_ptr<SDL_Renderer, RendererDeleter> sdl(
      SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!sdl) sdl.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  times.mark("renderer");
  if (!firstScreen.get()) {
    std::cerr << libraryError << "\n";
    return 2;
  }
  times.mark("first screen made");
  if (!sdl) {
    std::cerr << "afterhours: cannot draw in the window: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_DisableScreenSaver();
  stage::Runtime& rt = *runtime;

  stage::Renderer renderer(sdl.get(), *text);
  renderer.useAhead(std::move(firstRasters));
  std::unique_ptr<SDL_Cursor, CursorDeleter> arrow(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
  std::unique_ptr<SDL_Cursor, CursorDeleter> hand(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
  bool handShown = false;
  bool fullscreen = !windowed;
  std::uint64_t shown = 0;  // signature of the picture on screen
  long drawn = 0, skipped = 0;
  renderer.setStage(kStageFormat);
  const stage::Rect view{0, 0, kStageFormat.width, kStageFormat.height};
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());

  bool forceDraw = true;
  bool pointerMoved = true;
  bool firstShown = false;
  while (!rt.exitRequested()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERDOWN) pointerMoved = true;
      switch (e.type) {
        case SDL_QUIT: rt.requestExit(); break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) rt.stage().pointerDown(toStage(window.get(), e.button.x, e.button.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT) rt.stage().pointerUp(toStage(window.get(), e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION: rt.stage().pointerMove(toStage(window.get(), e.motion.x, e.motion.y)); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
          stage::Point p{e.tfinger.x * kStageFormat.width, e.tfinger.y * kStageFormat.height};
          if (e.type == SDL_FINGERDOWN) { rt.stage().pointerMove(p); rt.stage().pointerDown(p); }
          else if (e.type == SDL_FINGERUP) rt.stage().pointerUp(p);
          else rt.stage().pointerMove(p);
          break;
        }
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) rt.backKey();
          if (e.key.keysym.sym == SDLK_F11) {
            fullscreen = !fullscreen;
            SDL_SetWindowFullscreen(window.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            forceDraw = true;
          }
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) rt.setActive(true);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) rt.setActive(false);
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
            forceDraw = true;
          break;
        default: break;
      }
    }
    Uint64 now = SDL_GetPerformanceCounter();
    double ms = static_cast<double>(now - last) * 1000.0 / freq;
    last = now;
    if (!firstShown) times.mark("events");
    rt.advance(std::min(ms, 100.0));  // a stall must not fast-forward the game
    bool changed = rt.stage().dirty();
    // What lies under the pointer changes only when it moves or the picture does.
    if (pointerMoved || changed) {
      pointerMoved = false;
      bool wantHand = rt.stage().handCursorWanted();
      if (wantHand != handShown) {
        SDL_SetCursor(wantHand ? hand.get() : arrow.get());
        handShown = wantHand;
      }
    }
    bool draw = renderer.busy() || forceDraw;
    if (changed) {
      rt.stage().clearDirty();
      std::uint64_t now = stage::sceneSignature(*rt.stage().root(), view);
      if (now != shown) {
        shown = now;
        draw = true;
      }
    }
    if (draw) {
      forceDraw = false;
      int pw = 0, ph = 0;
      SDL_GetRendererOutputSize(sdl.get(), &pw, &ph);
      renderer.draw(*rt.stage().root(), pw, ph);
      if (!firstShown) times.mark("drawn");
      SDL_RenderPresent(sdl.get());
      ++drawn;
      if (!firstShown) {
        firstShown = true;
        times.mark("first frame");
        times.report();
        // The window's icon waits until the game is on the screen.
        setWindowIcon(*window, options.assetDir);
      }
    } else {
      ++skipped;
      // The picture on screen is still right: sleep until input arrives or
      // the game has something due, at most a display refresh while a
      // timeline plays and a second otherwise.
      double due = rt.msUntilDue();
      int waitMs = due < 0 ? 1000 : static_cast<int>(std::clamp(due, kRefreshMs, 1000.0));
      SDL_WaitEventTimeout(nullptr, waitMs);
    }
  }
  rt.sound().stopAll();
  if (std::getenv("AFTERHOURS_FRAME_STATS"))
    std::cerr << "afterhours: frames drawn " << drawn << ", idle loops without drawing " << skipped << "\n";
  TTF_Quit();
  return 0;
}

}  // namespace platform
