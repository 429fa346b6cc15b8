#pragma once

#include <cstddef>
#include <span>

#include "instruments.hpp"
#include "loop_buffer.hpp"

namespace compose::sfx {

// The few gestures every effect is made of. Each adds into `out` from
// `atSeconds` on; `out` must be long enough for the sound to ring out.

// Modes of small struck objects that are not in the music: a wooden block,
// a dull knock on something that does not give, a bone, a metal latch.
inline constexpr Mode kWoodModes[] = {{1.0, 1.0, 0.05}, {2.57, 0.45, 0.025}, {4.1, 0.2, 0.012}};
inline constexpr Mode kKnockModes[] = {{1.0, 1.0, 0.07}, {1.58, 0.5, 0.04}, {2.3, 0.25, 0.02}};
inline constexpr Mode kBoneModes[] = {{1.0, 1.0, 0.035}, {2.42, 0.6, 0.02}, {3.84, 0.3, 0.01}};
inline constexpr Mode kLatchModes[] = {{1.0, 1.0, 0.03}, {2.756, 0.5, 0.02}, {5.404, 0.3, 0.01}};

struct Strike {
    double hz = 440.0;
    float gain = 1.0f;
    float position = 0.0f;   // pan, -1 left to +1 right
    double decayScale = 1.0;  // < 1 damps the partials, a short note
    double attackSeconds = 0.002;
};

// A struck instrument: the modes ring from the note's frequency and decay.
void strike(LoopBuffer& out, double atSeconds, std::span<const Mode> modes, const Strike& s);

// A celesta note as the music plays it, with its ring shortened by `decayScale`.
void celesta(LoopBuffer& out, double atSeconds, int midi, float gain, double decayScale = 0.5);

// A bell of the music's chime, shorter.
void bell(LoopBuffer& out, double atSeconds, int midi, float gain, double decayScale = 0.3);

struct Noise {
    double seconds = 0.1;
    double fromHz = 1000.0;  // centre of the band at the start
    double toHz = 1000.0;    // and at the end: a sweep when they differ
    double width = 1.0;      // octaves
    float gain = 1.0f;
    float position = 0.0f;
    double attackSeconds = 0.005;  // then it falls back to silence smoothly
    unsigned seed = 1;
};

// Band-passed noise with a smooth swell and fall: air, a slide, a swish.
void noise(LoopBuffer& out, double atSeconds, const Noise& n);

struct Creak {
    double seconds = 0.5;
    double fromHz = 70.0;  // stick-slip rate at the start
    double toHz = 120.0;   // and at the end
    double bodyHz = 900.0;  // the wood that rings with each slip
    float gain = 1.0f;
    float position = 0.0f;
};

// A hinge or a runner under friction: a train of tiny slips, each ringing
// the wood briefly, its rate gliding as the thing moves.
void creak(LoopBuffer& out, double atSeconds, const Creak& c);

// Sends the sound into the music's stone hall, shorter, and mixes it back.
void hall(LoopBuffer& sound, float wet);

}  // namespace compose::sfx
