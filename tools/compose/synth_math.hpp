#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace compose {

inline double midiToHz(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

// A value in [0, 1) that depends only on its arguments. Notes take their
// oscillator phases from it, so every render is identical without any
// shared random generator state.
inline double unitHash(std::uint64_t a, std::uint64_t b) {
    std::uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull);
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<double>(x >> 11) / static_cast<double>(1ull << 53);
}

// Rises from 0 to 1 along half a cosine as `t` goes from 0 to 1. Used for
// every fade, so no envelope ever has a corner that would click.
inline double smoothRamp(double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t);
}

// A decaying sine computed by rotating a phasor, which is far cheaper than
// calling sin() and exp() for every sample of every partial.
class Partial {
public:
    Partial(double hz, double amplitude, double decaySeconds, double phase, double sampleRate)
        : re_(std::cos(2.0 * std::numbers::pi * phase)),
          im_(std::sin(2.0 * std::numbers::pi * phase)),
          stepRe_(std::cos(2.0 * std::numbers::pi * hz / sampleRate)),
          stepIm_(std::sin(2.0 * std::numbers::pi * hz / sampleRate)),
          amplitude_(amplitude),
          decay_(std::exp(-1.0 / (decaySeconds * sampleRate))) {}

    double next() {
        const double out = amplitude_ * im_;
        const double re = re_ * stepRe_ - im_ * stepIm_;
        im_ = re_ * stepIm_ + im_ * stepRe_;
        re_ = re;
        amplitude_ *= decay_;
        return out;
    }

private:
    double re_;
    double im_;
    double stepRe_;
    double stepIm_;
    double amplitude_;
    double decay_;
};

}  // namespace compose
