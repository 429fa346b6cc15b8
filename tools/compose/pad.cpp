/*
 * Renders one pad note by reading a shared sawtooth table at three slightly different speeds,
 * panning and summing the readings, then filtering each channel. The constructor builds the table
 * once; play() only reads it and keeps phases, filters and envelope in locals, so notes don't
 * affect one another. Output is added to the buffer, letting chords and release tails overlap.
 */
#include <cmath>
#include <numbers>

#include "filters.hpp"
#include "instruments.hpp"
#include "synth_math.hpp"

namespace compose {
namespace {

constexpr std::size_t kTableSize = 4096;
// Enough harmonics for brightness at the top of the pad's range (A4) while
// staying below Nyquist; the low-pass rolls them off anyway.
constexpr int kHarmonics = 40;
constexpr double kAttackSeconds = 1.6;
constexpr double kReleaseSeconds = 2.4;

struct Voice {
    double cents;
    float pan;
};
constexpr Voice kVoices[] = {{-8.0, -0.7f}, {0.0, 0.05f}, {7.0, 0.7f}};

// Expects a phase in [0, 1). Phase 0.5 reads entry 2048 of 4096; past entry 4095 the blend wraps
// to entry 0, because the table holds exactly one period.
float readTable(const std::vector<float>& table, double phase) {
    const double position = phase * static_cast<double>(table.size());
    const auto index = static_cast<std::size_t>(position);
    const double frac = position - static_cast<double>(index);
    const float a = table[index % table.size()];
    const float b = table[(index + 1) % table.size()];
    return static_cast<float>(a + (b - a) * frac);
}

}  // namespace

Pad::Pad() : saw_(kTableSize) {
    for (std::size_t i = 0; i < kTableSize; ++i) {
        const double x = 2.0 * std::numbers::pi * static_cast<double>(i) / kTableSize;
        double sum = 0.0;
        for (int k = 1; k <= kHarmonics; ++k) sum += std::sin(k * x) / k;
        // The full sine series sums to (pi - x) / 2, so 2 / pi scales the saw to roughly -1..1.
        saw_[i] = static_cast<float>(sum * 2.0 / std::numbers::pi);
    }
}

void Pad::play(LoopBuffer& out, const NoteOn& note) const {
    const double rate = kSampleRate;
    const double hz = midiToHz(note.midi);
    const auto releaseFrames = static_cast<std::size_t>(kReleaseSeconds * rate);
    const std::size_t total = note.heldFrames + releaseFrames;

    double phases[3];
    double steps[3];
    for (int v = 0; v < 3; ++v) {
        // Adding 17 per voice gives each saw its own starting phase, repeatable from one render to
        // the next.
        phases[v] = unitHash(note.startFrame + 17 * v, note.midi);
        // Table periods per frame. 1200 cents make an octave, so +7 cents multiplies the pitch by
        // about 1.004.
        steps[v] = hz * std::exp2(kVoices[v].cents / 1200.0) / rate;
    }
    const double lfoPhase = unitHash(note.midi, note.startFrame);
    const double lfoHz = 0.06 + 0.04 * unitHash(note.midi * 3, 7);

    LowPass filterLeft;
    LowPass filterRight;
    // Remembers the level reached at key-up, so a note shorter than the attack fades from there
    // without a jump: held 0.8 s of 1.6 s, it releases from 0.5.
    double heldLevel = 0.0;
    for (std::size_t i = 0; i < total; ++i) {
        const double t = i / rate;
        double level = 0.0;
        if (i < note.heldFrames) {
            level = smoothRamp(t / kAttackSeconds);
            heldLevel = level;
        } else {
            level = heldLevel * (1.0 - smoothRamp((i - note.heldFrames) / rate / kReleaseSeconds));
        }
        // The filter opens a little with the swell and drifts slowly, so a
        // held chord keeps moving instead of sounding like an organ.
        if (i % 32 == 0) {
            const double lfo = std::sin(2.0 * std::numbers::pi * (lfoPhase + lfoHz * t));
            // For A4 at full level this is 896 Hz, swinging 25% either way with the LFO. Frame 0
            // passes the check too, so both filters are set before their first sample.
            const double cutoff = (500.0 + 0.9 * hz) * (0.7 + 0.3 * level) * (1.0 + 0.25 * lfo);
            filterLeft.setCutoff(cutoff, 0.6, rate);
            filterRight.setCutoff(cutoff, 0.6, rate);
        }
        float left = 0.0f;
        float right = 0.0f;
        for (int v = 0; v < 3; ++v) {
            const Frame f = pan(readTable(saw_, phases[v]), kVoices[v].pan);
            left += f.left;
            right += f.right;
            phases[v] += steps[v];
            // Keeps the phase in [0, 1), as readTable() needs.
            phases[v] -= std::floor(phases[v]);
        }
        const auto gain = static_cast<float>(level * note.velocity / 3.0);
        out.add(note.startFrame + i, gain * filterLeft.process(left), gain * filterRight.process(right));
    }
}

}  // namespace compose
