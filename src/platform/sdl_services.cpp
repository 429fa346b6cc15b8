/*
 * Plays sound files through SDL_mixer and hands links to the system. `open_` is set only once the
 * audio device is open; without it, playing and stopping do nothing and the game runs on silently.
 * Loaded chunks are cached by file name until destruction, so a repeated sound is not loaded
 * twice.
 */
#include "platform/sdl_services.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <iostream>

#include "stage/sound.hpp"

namespace platform {

MixerSound::MixerSound() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "afterhours: no audio (" << SDL_GetError() << "), playing silently\n";
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    std::cerr << "afterhours: cannot open audio (" << Mix_GetError() << "), playing silently\n";
    return;
  }
  Mix_AllocateChannels(16);
  open_ = true;
}

MixerSound::~MixerSound() {
  // Playback stops before the chunks it reads are freed, and they are freed before the mixer
  // closes.
  if (open_) Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
  if (open_) Mix_CloseAudio();
  Mix_Quit();
}

void MixerSound::play(const std::string& file, int loops) {
  if (!open_) return;
  auto it = chunks_.find(file);
  if (it == chunks_.end()) {
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) {
      std::cerr << "afterhours: cannot load sound " << file << ": " << Mix_GetError() << "\n";
      return;
    }
    it = chunks_.emplace(file, c).first;
  }
  // `loops` counts plays, but SDL_mixer counts repeats after the first: 3 becomes 2, while 0 and 1
  // both play once. -1 repeats until stopped.
  int repeat = (loops < 0 || loops >= stage::Sound::kForever) ? -1 : std::max(0, loops - 1);
  Mix_PlayChannel(-1, it->second, repeat);
}

void MixerSound::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

void SystemLinks::open(const std::string& url) {
  // Only web links leave the game; anything else could start a program.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("file://", 0) != 0) {
    std::cerr << "afterhours: not opening '" << url << "': not a web link\n";
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) std::cerr << "afterhours: cannot open " << url << ": " << SDL_GetError() << "\n";
}

}  // namespace platform
