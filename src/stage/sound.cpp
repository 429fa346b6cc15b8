/*
 * Forwards sounds to the backend when one is set, while play lists each playback with its end
 * time, which playing later checks against the clock instead of asking the backend.
 */
#include "stage/sound.hpp"

#include <algorithm>

#include "stage/services.hpp"

namespace stage {

void Sound::play(const std::string& name, int loops, double durationMs) {
  ++plays_;
  hushed_ = false;
  if (backend_) backend_->play(pathOf(name), loops);
  Micros end = -1;
  // Three loops of 500 ms end 1500 ms from now, and zero loops count as one; a negative count or
  // kForever keeps -1, which playing takes as endless.
  if (loops < kForever && loops >= 0) end = clock_.now() + msToMicros(durationMs * std::max(1, loops));
  active_.push_back({name, end});
}

void Sound::stopAll() {
  if (backend_) backend_->stopAll();
  active_.clear();
}

int Sound::playing(const std::string& name) const {
  return static_cast<int>(std::count_if(active_.begin(), active_.end(), [&](const Playback& p) {
    return p.name == name && (p.end < 0 || p.end > clock_.now());
  }));
}

void Sound::hush() {
  stopAll();
  hushed_ = true;
}

void Sound::effect(const std::string& name) {
  if (muted_ || hushed_ || inBackground_) return;
  if (backend_) backend_->playEffect(pathOf(effectFile(name)));
  heard_.push_back({name, clock_.now()});
}

void Sound::setActive(bool active) {
  inBackground_ = !active;
  if (!active && backend_) backend_->stopEffects();
}

int Sound::timesHeard(std::string_view name) const {
  return static_cast<int>(std::count_if(heard_.begin(), heard_.end(), [&](const Heard& h) { return h.name == name; }));
}

}  // namespace stage
