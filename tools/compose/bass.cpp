/*
 * Renders one bass note by summing decaying partials, shaping the sum with an attack and a damping
 * ramp, and mixing the panned result into the loop. The partials are built first, then each is
 * stepped once per output frame, which keeps them in time with each other.
 */
#include <cmath>
#include <vector>

#include "instruments.hpp"
#include "synth_math.hpp"

namespace compose {
namespace {

constexpr int kMaxPartials = 10;
constexpr double kHighestPartialHz = 4000.0;
constexpr double kInharmonicity = 0.0004;  // string stiffness stretches the partials
constexpr double kAttackSeconds = 0.008;  // soft finger, no click
constexpr double kDampSeconds = 0.3;

}  // namespace

void Bass::play(LoopBuffer& out, const NoteOn& note) const {
    const double rate = kSampleRate;
    const double hz = midiToHz(note.midi);

    std::vector<Partial> partials;
    for (int n = 1; n <= kMaxPartials; ++n) {
        const double partialHz = n * hz * std::sqrt(1.0 + kInharmonicity * n * n);
        // Frequency rises with n, so the first partial over the limit ends the loop: at 400 Hz the
        // ninth lands near 3658 Hz and the tenth near 4079, leaving nine.
        if (partialHz > kHighestPartialHz) break;
        // Bright at the pluck, then the upper partials fade and it turns round.
        const double amplitude = 1.0 / std::pow(n, 1.4);
        const double decay = 2.2 / (1.0 + 0.9 * (n - 1));
        partials.emplace_back(partialHz, amplitude, decay, unitHash(note.startFrame, n), rate);
    }

    const auto dampFrames = static_cast<std::size_t>(kDampSeconds * rate);
    for (std::size_t i = 0; i < note.heldFrames + dampFrames; ++i) {
        double sample = 0.0;
        for (Partial& p : partials) sample += p.next();
        double level = smoothRamp(i / rate / kAttackSeconds);
        // Damping multiplies the attack level instead of replacing it, so a note released
        // mid-attack does not jump.
        if (i >= note.heldFrames) {
            level *= 1.0 - smoothRamp(static_cast<double>(i - note.heldFrames) / dampFrames);
        }
        const Frame f = pan(static_cast<float>(sample * level * note.velocity), -0.1f);
        out.add(note.startFrame + i, f.left, f.right);
    }
}

}  // namespace compose
