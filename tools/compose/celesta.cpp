/*
 * Builds a note as a sum of decaying partials, one for each mode below the pitch limit, and mixes
 * it into the loop buffer from the note's start frame. A short ramp opens the sound. The fade
 * waits until the key is released and the ring time has passed, so a note lasts its held time plus
 * 1.8 seconds.
 */
#include <cmath>
#include <vector>

#include "instruments.hpp"
#include "synth_math.hpp"

namespace compose {
namespace {

constexpr double kAttackSeconds = 0.003;
constexpr double kRingSeconds = 1.0;  // after the key is released, like a light pedal
constexpr double kFadeSeconds = 0.8;  // then it is faded out gently
constexpr double kHighestPartialHz = 16000.0;

}  // namespace

void Celesta::play(LoopBuffer& out, const NoteOn& note) const {
    const double rate = kSampleRate;
    const double hz = midiToHz(note.midi);
    // Low notes ring longer than high ones, as on the real instrument.
    const double decayScale = std::pow(523.25 / hz, 0.35);

    std::vector<Partial> partials;
    for (std::size_t p = 0; p < std::size(kCelestaModes); ++p) {
        const Mode& s = kCelestaModes[p];
        if (s.ratio * hz > kHighestPartialHz) continue;
        // The decay scale is 1 at 523.25 Hz and about 0.78 an octave higher.
        partials.emplace_back(s.ratio * hz, s.amplitude, s.decaySeconds * decayScale,
                              unitHash(note.startFrame, p), rate);
    }

    const auto fadeStart = note.heldFrames + static_cast<std::size_t>(kRingSeconds * rate);
    const auto fadeFrames = static_cast<std::size_t>(kFadeSeconds * rate);
    // Note 74 sits in the middle, 104 at 1 and 44 at -1.
    const float position = static_cast<float>(note.midi - 74) / 30.0f;
    for (std::size_t i = 0; i < fadeStart + fadeFrames; ++i) {
        double sample = 0.0;
        for (Partial& p : partials) sample += p.next();
        double level = smoothRamp(i / rate / kAttackSeconds);
        if (i >= fadeStart) level *= 1.0 - smoothRamp(static_cast<double>(i - fadeStart) / fadeFrames);
        const Frame f = pan(static_cast<float>(sample * level * note.velocity), position);
        out.add(note.startFrame + i, f.left, f.right);
    }
}

}  // namespace compose
