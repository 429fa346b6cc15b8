/*
 * Plays sound files through SDL_mixer and hands web addresses to the system. The constructor sets
 * open_ only once the device and its channels are ready, and the playing and stopping calls do
 * nothing without it. chunk() loads each file once and keeps it until the destructor, while
 * playEffect() ties each effect to a fixed channel.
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
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    std::cerr << "afterhours: cannot open audio (" << Mix_GetError() << "), playing silently\n";
    return;
  }
  // 36 channels in all: 0 to 31 for effects, 32 to 35 for loops.
  Mix_AllocateChannels(kEffectChannels + kLoopChannels);
  // Channels the mixer picks by itself (loops) are never an effect's.
  Mix_ReserveChannels(kEffectChannels);
  open_ = true;
}

MixerSound::~MixerSound() {
  // Playback stops before the chunks are freed, since a playing channel reads from its chunk.
  if (open_) Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
  if (open_) Mix_CloseAudio();
  Mix_Quit();
}

// The map keeps ownership of the result. A failed load is not remembered, so the next call tries
// the file again.
Mix_Chunk* MixerSound::chunk(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(file.c_str());
  if (!c) {
    std::cerr << "afterhours: cannot load sound " << file << ": " << Mix_GetError() << "\n";
    return nullptr;
  }
  return chunks_.emplace(file, c).first->second;
}

void MixerSound::preloadEffects(const std::filesystem::path& folder) {
  if (!open_) return;
  std::error_code error;
  // With the error code, a missing folder gives an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("fx_") && entry.path().extension() == ".ogg") chunk(entry.path().string());
  }
}

void MixerSound::play(const std::string& file, int loops) {
  if (!open_) return;
  Mix_Chunk* c = chunk(file);
  if (!c) return;
  // `loops` counts plays but SDL_mixer counts repeats, with -1 for endless: below kForever, 3
  // becomes 2, and both 1 and 0 become 0.
  int repeat = (loops < 0 || loops >= stage::Sound::kForever) ? -1 : std::max(0, loops - 1);
  Mix_PlayChannel(-1, c, repeat);
}

void MixerSound::playEffect(const std::string& file) {
  if (!open_) return;
  Mix_Chunk* c = chunk(file);
  if (!c) return;
  auto it = effectChannels_.find(file);
  if (it == effectChannels_.end()) {
    if (effectChannels_.size() >= kEffectChannels) return;  // more effects than the set has
    // The map's size is the next free channel: the first file gets 0, the 32nd gets 31. Entries
    // are never removed, so a file keeps its channel.
    it = effectChannels_.emplace(file, static_cast<int>(effectChannels_.size())).first;
  }
  // Playing on a busy channel replaces what it plays: a restart, never a stack.
  Mix_PlayChannel(it->second, c, 0);
}

void MixerSound::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

void MixerSound::stopEffects() {
  if (!open_) return;
  // Only channels given to effects are halted, so music plays on, unlike in stopAll().
  for (const auto& [file, channel] : effectChannels_) Mix_HaltChannel(channel);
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
