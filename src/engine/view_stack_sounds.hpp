#pragma once
#include <string>

namespace stage {
class Clip;
}

// What the level says by ear. The common answers (a zoom, a pick-up, a use,
// a refusal, a puzzle piece) are named in code; the sound of a lid, door or
// drawer opening belongs to its clip, as a frame's sound in the clip files.
namespace engine::view_stack {

// Effect `name`, heard now unless the game's sound is off; `anyClip` is any
// clip of the running game (nothing is heard from a clip off the stage's runtime).
void effect(const stage::Clip& anyClip, const std::string& name);

// The sound the clip files give `clip`'s frame `frame`, if they give one.
void frameSound(const stage::Clip& clip, int frame);

// Shows `frame` of `clip` because the player made it happen: its sound is
// heard, unlike a look restored on entering a view. A clip already there
// says nothing.
void openTo(stage::Clip& clip, int frame);

}  // namespace engine::view_stack
