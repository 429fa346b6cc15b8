// The desktop's sound at work, through the game's own mixer setup
// (MixerSound) on SDL's dummy audio device, which consumes at the real rate:
//  - Sound/MixPerFrame: the audio thread's processor time to mix the music
//    and N effects at once, per 1/30 s of sound (one frame of the game);
//  - Sound/TapToMixer: from the call that starts an effect to the end of the
//    mixer pass that first holds its samples, i.e. when they leave the mixer
//    for the device. A real device adds its own buffer (MixerSound::kBufferFrames).
// Times are in milliseconds.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "platform/sdl_services.hpp"

namespace {

using Clock = std::chrono::steady_clock;
const std::filesystem::path kSoundDir = std::filesystem::path(AFTERHOURS_BENCH_ASSETS) / "sound";
constexpr double kGameFrameSeconds = 1.0 / 30.0;

// What the mixer's post-mix hook saw of its last pass.
struct Passes {
  std::mutex lock;
  std::condition_variable next;
  long count = 0;
  double cpuSeconds = 0;  // the audio thread's processor time at the pass's end
  int frames = 0;
  bool loud = false;  // any sample above silence
  Clock::time_point at;
};
Passes passes;

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

void afterMix(void*, Uint8* stream, int bytes) {
  const auto* samples = reinterpret_cast<const Sint16*>(stream);
  bool loud = false;
  for (int i = 0; i < bytes / 2 && !loud; ++i) loud = std::abs(samples[i]) > 16;
  std::lock_guard<std::mutex> hold(passes.lock);
  ++passes.count;
  passes.cpuSeconds = threadCpuSeconds();
  passes.frames = bytes / 4;  // 16-bit stereo
  passes.loud = loud;
  passes.at = Clock::now();
  passes.next.notify_all();
}

// One mixer, opened on the dummy device for the whole run.
platform::MixerSound& mixer() {
  static platform::MixerSound* sound = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto* s = new platform::MixerSound();  // lives for the process: SDL_mixer is global
    s->preloadEffects(kSoundDir);
    Mix_SetPostMix(afterMix, nullptr);
    return s;
  }();
  return *sound;
}

// Waits for the pass after `seen` and returns its number.
long nextPass(long seen) {
  std::unique_lock<std::mutex> hold(passes.lock);
  passes.next.wait(hold, [&] { return passes.count > seen; });
  return passes.count;
}

void MixPerFrame(benchmark::State& state) {
  auto& sound = mixer();
  if (!sound.open()) {
    state.SkipWithError("no audio device");
    return;
  }
  const std::string effects[] = {"pickup", "door", "solved", "banner", "zoom_in", "drawer", "escape", "lid"};
  sound.play((kSoundDir / "bgSound.ogg").string(), -1);
  long seen = nextPass(0);
  double before = 0;
  {
    std::lock_guard<std::mutex> hold(passes.lock);
    before = passes.cpuSeconds;
  }
  for (auto _ : state) {
    // Keep N effects sounding: each restarts on its own channel.
    for (int i = 0; i < state.range(0); ++i) sound.playEffect((kSoundDir / ("fx_" + effects[i] + ".ogg")).string());
    seen = nextPass(seen);
    std::lock_guard<std::mutex> hold(passes.lock);
    const double cpu = passes.cpuSeconds - before;
    before = passes.cpuSeconds;
    const double passSeconds = static_cast<double>(passes.frames) / 44100.0;
    state.SetIterationTime(cpu / passSeconds * kGameFrameSeconds);
  }
  sound.stopAll();
}
BENCHMARK(MixPerFrame)->Name("Sound/MixPerFrame")->Arg(0)->Arg(1)->Arg(4)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

void TapToMixer(benchmark::State& state) {
  auto& sound = mixer();
  if (!sound.open()) {
    state.SkipWithError("no audio device");
    return;
  }
  sound.stopAll();
  const std::string click = (kSoundDir / "fx_click.ogg").string();
  long seen = nextPass(0);
  for (auto _ : state) {
    // Silence first, then a tap at an arbitrary point of the mixer's cycle.
    sound.stopAll();
    seen = nextPass(nextPass(seen));
    SDL_Delay(static_cast<Uint32>(seen * 7 % 23));
    const auto tap = Clock::now();
    sound.playEffect(click);
    for (;;) {
      seen = nextPass(seen);
      std::lock_guard<std::mutex> hold(passes.lock);
      if (passes.loud) {
        state.SetIterationTime(std::chrono::duration<double>(passes.at - tap).count());
        break;
      }
    }
  }
}
BENCHMARK(TapToMixer)->Name("Sound/TapToMixer")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3);

}  // namespace
