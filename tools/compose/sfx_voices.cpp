#include "sfx_voices.hpp"

#include <cmath>
#include <vector>

#include "effects.hpp"
#include "filters.hpp"
#include "synth_math.hpp"

namespace compose::sfx {
namespace {

constexpr double kHighestPartialHz = 16000.0;
// A partial is over once it is this far below where it began.
constexpr double kRingOutDb = 60.0;

std::size_t frameAt(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kSampleRate)); }

// Short, cheap and the same on every render: the noise of a given seed.
float noiseSample(unsigned seed, std::size_t i) { return static_cast<float>(2.0 * unitHash(seed, i) - 1.0); }

}  // namespace

void strike(LoopBuffer& out, double atSeconds, std::span<const Mode> modes, const Strike& s) {
    const double rate = kSampleRate;
    std::vector<Partial> partials;
    double longest = 0.0;
    for (std::size_t p = 0; p < modes.size(); ++p) {
        const Mode& m = modes[p];
        if (m.ratio * s.hz > kHighestPartialHz) continue;
        const double decay = m.decaySeconds * s.decayScale;
        partials.emplace_back(m.ratio * s.hz, m.amplitude, decay, unitHash(frameAt(atSeconds), p), rate);
        longest = std::max(longest, decay);
    }
    const double ring = longest * kRingOutDb / 8.686;  // 8.686 dB per time constant
    const std::size_t frames = frameAt(ring);
    const std::size_t start = frameAt(atSeconds);
    for (std::size_t i = 0; i < frames && start + i < out.size(); ++i) {
        double sample = 0.0;
        for (Partial& p : partials) sample += p.next();
        // The last tenth fades to nothing, so a cut tail never clicks.
        double level = smoothRamp(i / rate / s.attackSeconds);
        level *= 1.0 - smoothRamp((static_cast<double>(i) / frames - 0.9) / 0.1);
        const Frame f = pan(static_cast<float>(sample * level * s.gain), s.position);
        out.add(start + i, f.left, f.right);
    }
}

void celesta(LoopBuffer& out, double atSeconds, int midi, float gain, double decayScale) {
    const double hz = midiToHz(midi);
    // Low notes ring longer than high ones, as in the music's celesta.
    const double scale = decayScale * std::pow(523.25 / hz, 0.35);
    strike(out, atSeconds, kCelestaModes,
           {.hz = hz, .gain = gain, .position = static_cast<float>(midi - 74) / 30.0f, .decayScale = scale,
            .attackSeconds = 0.003});
}

void bell(LoopBuffer& out, double atSeconds, int midi, float gain, double decayScale) {
    strike(out, atSeconds, kChimeModes,
           {.hz = midiToHz(midi), .gain = gain, .position = 0.3f, .decayScale = decayScale, .attackSeconds = 0.006});
}

void noise(LoopBuffer& out, double atSeconds, const Noise& n) {
    const double rate = kSampleRate;
    const std::size_t frames = frameAt(n.seconds);
    const std::size_t start = frameAt(atSeconds);
    LowPass upper;
    LowPass lower;
    const double half = std::exp2(n.width / 2.0);
    for (std::size_t i = 0; i < frames && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / frames;
        if (i % 16 == 0) {
            const double centre = n.fromHz * std::pow(n.toHz / n.fromHz, t);
            upper.setCutoff(std::min(centre * half, 0.45 * rate), 0.7, rate);
            lower.setCutoff(centre / half, 0.7, rate);
        }
        const float white = noiseSample(n.seed, i);
        const float band = upper.process(white) - lower.process(white);
        const double attack = smoothRamp(i / rate / n.attackSeconds);
        const double fall = 1.0 - smoothRamp((i / rate - n.attackSeconds) / (n.seconds - n.attackSeconds));
        const Frame f = pan(static_cast<float>(band * attack * fall * n.gain), n.position);
        out.add(start + i, f.left, f.right);
    }
}

void creak(LoopBuffer& out, double atSeconds, const Creak& c) {
    double phase = 0.0;
    // Each slip strikes the body; its ring is a few milliseconds.
    double slipAt = 0.0;
    while (slipAt < c.seconds) {
        const double t = slipAt / c.seconds;
        const double hz = c.fromHz * std::pow(c.toHz / c.fromHz, t);
        // Friction is not a clock: each slip comes a little early or late.
        const double jitter = 0.85 + 0.3 * unitHash(static_cast<std::uint64_t>(phase), 77);
        const double swell = std::sin(std::numbers::pi * t);
        strike(out, atSeconds + slipAt, kWoodModes,
               {.hz = c.bodyHz * (0.95 + 0.1 * unitHash(static_cast<std::uint64_t>(phase), 3)),
                .gain = static_cast<float>(c.gain * (0.3 + 0.7 * swell)),
                .position = c.position,
                .decayScale = 0.12,
                .attackSeconds = 0.0004});
        slipAt += jitter / hz;
        phase += 1.0;
    }
}

void hall(LoopBuffer& sound, float wet) {
    // The music's hall, a little smaller: an effect is near the player.
    Reverb room(Reverb::Settings{.feedback = 0.8f, .damping = 0.4f, .preDelayFrames = 600});
    LoopBuffer tail(sound.size());
    for (std::size_t i = 0; i < sound.size(); ++i) tail.set(i, room.process(sound.at(i)));
    sound.mix(tail, wet);
}

}  // namespace compose::sfx
