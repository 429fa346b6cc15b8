/*
 * Adds a struck bell note to the loop buffer as a sum of decaying partials, from the note's start
 * frame. It runs for 9 seconds, the last 2 of them fading, at one fixed stereo position for all
 * pitches.
 */
#include <cmath>
#include <vector>

#include "instruments.hpp"
#include "synth_math.hpp"

namespace compose {
namespace {

constexpr double kAttackSeconds = 0.006;
constexpr double kRingSeconds = 7.0;
constexpr double kFadeSeconds = 2.0;
constexpr double kHighestPartialHz = 16000.0;
constexpr float kPosition = 0.45f;

}  // namespace

// The chime ignores how long it is held: a struck bell rings out.
void Chime::play(LoopBuffer& out, const NoteOn& note) const {
    const double rate = kSampleRate;
    const double hz = midiToHz(note.midi);

    std::vector<Partial> partials;
    for (std::size_t p = 0; p < std::size(kChimeModes); ++p) {
        const Mode& s = kChimeModes[p];
        // Partials above half the sample rate would fold back as false tones, so high ones are
        // left out.
        if (s.ratio * hz > kHighestPartialHz) continue;
        // The offset of 100 keeps these hash inputs apart from the celesta's when both start on
        // the same frame.
        partials.emplace_back(s.ratio * hz, s.amplitude, s.decaySeconds, unitHash(note.startFrame, 100 + p),
                              rate);
    }

    const auto fadeStart = static_cast<std::size_t>(kRingSeconds * rate);
    const auto fadeFrames = static_cast<std::size_t>(kFadeSeconds * rate);
    for (std::size_t i = 0; i < fadeStart + fadeFrames; ++i) {
        double sample = 0.0;
        for (Partial& p : partials) sample += p.next();
        double level = smoothRamp(i / rate / kAttackSeconds);
        if (i >= fadeStart) level *= 1.0 - smoothRamp(static_cast<double>(i - fadeStart) / fadeFrames);
        const Frame f = pan(static_cast<float>(sample * level * note.velocity), kPosition);
        out.add(note.startFrame + i, f.left, f.right);
    }
}

}  // namespace compose
