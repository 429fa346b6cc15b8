/*
 * Plays effects through the runtime of the clip it is given; opening a clip moves it to a frame
 * and then plays the sound its symbol lists for that frame.
 */
#include "engine/view_stack_sounds.hpp"

#include "stage/clip.hpp"
#include "stage/library.hpp"
#include "stage/runtime.hpp"

namespace engine::view_stack {

void effect(const stage::Clip& anyClip, const std::string& name) {
  if (anyClip.hasRuntime()) anyClip.runtime().sound().effect(name);
}

void frameSound(const stage::Clip& clip, int frame) {
  const stage::Symbol* symbol = clip.symbol();
  if (!symbol) return;
  if (auto s = symbol->sounds.find(frame); s != symbol->sounds.end()) effect(clip, s->second.effect);
}

void openTo(stage::Clip& clip, int frame) {
  // Tested before the move, since afterwards the two frames would match.
  if (clip.currentFrame() == frame) return;
  clip.gotoAndStop(frame);
  frameSound(clip, frame);
}

}  // namespace engine::view_stack
