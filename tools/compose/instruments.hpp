#pragma once

#include <cstddef>
#include <vector>

#include "loop_buffer.hpp"

namespace compose {

// One partial of a struck instrument: its frequency as a multiple of the
// note's, its level and how long it takes to fall to 1/e.
struct Mode {
    double ratio;
    double amplitude;
    double decaySeconds;
};

// The celesta's partials: harmonic ones, then two faint inharmonic ones for
// the metal. The effects strike the same bars, so they sit in the music.
inline constexpr Mode kCelestaModes[] = {
    {1.0, 1.0, 2.6}, {2.0, 0.28, 1.0}, {3.0, 0.09, 0.5}, {4.17, 0.05, 0.25}, {5.43, 0.025, 0.15},
};

// Free-bar mode ratios give the bell its metal; the 1.0015 twin beats
// slowly against the fundamental, one or two beats a second at its pitches.
inline constexpr Mode kChimeModes[] = {
    {1.0, 1.0, 7.0}, {1.0015, 0.6, 6.0}, {2.756, 0.35, 3.5}, {5.404, 0.18, 1.8}, {8.933, 0.08, 0.9},
};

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
