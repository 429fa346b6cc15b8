#pragma once

#include <cstddef>
#include <vector>

#include "loop_buffer.hpp"

namespace compose {

struct NoteOn {
    std::size_t startFrame = 0;
    std::size_t heldFrames = 0;  // how long the key is down; tails ring on
    int midi = 0;
    float velocity = 1.0f;
};

// Warm pad: three detuned band-limited saws per note through a slowly
// breathing low-pass, with a long swell and release so chords melt together.
class Pad {
public:
    Pad();
    void play(LoopBuffer& out, const NoteOn& note) const;

private:
    std::vector<float> saw_;  // one band-limited period, read with interpolation
};

// Celesta / music box: a few harmonic partials plus two faint inharmonic ones
// for the metal, upper partials dying first so each note mellows as it rings.
class Celesta {
public:
    void play(LoopBuffer& out, const NoteOn& note) const;
};

// Plucked bass with slightly stretched partials, like a low piano string,
// softly damped when the note ends.
class Bass {
public:
    void play(LoopBuffer& out, const NoteOn& note) const;
};

// A distant bell: free-bar partial ratios and a twin fundamental that beats
// slowly against it, long decay, placed off to one side.
class Chime {
public:
    void play(LoopBuffer& out, const NoteOn& note) const;
};

}  // namespace compose
