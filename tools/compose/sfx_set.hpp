#pragma once

#include <string>
#include <vector>

#include "loop_buffer.hpp"

namespace compose::sfx {

// Every effect's loudness (loudness.hpp): a few dB under the music's, so a
// tap is heard over the music without jumping out of it.
inline constexpr double kEffectLoudnessDb = -21.0;

// One sound effect of the game: the file is `fx_NAME.ogg`.
struct Effect {
    std::string name;
    double seconds;  // the length of the file, tail included
    void (*make)(LoopBuffer& out);
};

// Every effect, in D minor with the music's celesta and bell where it has a
// pitch, and made of wood, air and metal where it is a thing that moves.
const std::vector<Effect>& effectSet();

// Renders one effect, in the hall, mastered to `loudnessDb` (see loudness.hpp)
// with its end faded to silence.
LoopBuffer render(const Effect& effect, double loudnessDb);

}  // namespace compose::sfx
