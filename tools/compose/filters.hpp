#pragma once

#include <cmath>
#include <numbers>

namespace compose {

// Two-pole low-pass in the trapezoidal state-variable form, which stays
// smooth while its cutoff moves (the pad sweeps it slowly).
class LowPass {
public:
    void setCutoff(double hz, double q, double sampleRate) {
        const double g = std::tan(std::numbers::pi * hz / sampleRate);
        const double k = 1.0 / q;
        a1_ = 1.0 / (1.0 + g * (g + k));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    float process(float input) {
        const double v3 = input - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return static_cast<float>(v2);
    }

private:
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

// One-pole low-pass for darkening echoes; `damping` 0 passes everything.
class OnePole {
public:
    explicit OnePole(float damping = 0.0f) : damping_(damping) {}

    float process(float input) {
        state_ = input * (1.0f - damping_) + state_ * damping_;
        return state_;
    }

private:
    float damping_;
    float state_ = 0.0f;
};

}  // namespace compose
