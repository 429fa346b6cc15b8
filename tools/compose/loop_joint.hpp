#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace compose {

// How the end of a loop meets its beginning, for one channel. The joint is
// compared with the music right around it, because what counts as a smooth
// step depends on what is playing at that moment.
struct Joint {
    double step = 0.0;       // |first - last|: the jump a listener hears as a click
    double roughStep = 0.0;  // largest adjacent difference near the joint, joint excluded
    double bend = 0.0;       // largest second difference across the joint: a kink in slope
    double roughBend = 0.0;  // largest second difference near the joint, joint excluded
    double levelRatio = 1.0; // louder over quieter RMS of the stretches either side, >= 1

    // Seamless: no step or kink at the joint stands out from the music
    // around it, and the level does not jump, as it would where a loop fades
    // out and starts again. A lossy codec codes the two ends of the file
    // separately, so its own noise (some -45 dBFS) can make the joint's kink
    // a little sharper than its neighbours; twice the sharpest nearby kink
    // allows for that, while a real click (a cut note, a reverb tail missing
    // at the start, a length off by a few samples) is ten times or more.
    bool smooth() const {
        constexpr double kRounding = 1e-6;
        constexpr double kCodecSlack = 2.0;
        return step <= roughStep + kRounding && bend <= kCodecSlack * roughBend + kRounding &&
               levelRatio <= 4.0;
    }
    std::string describe() const;
};

// `samples` is one channel of the whole loop. `neighbourhood` samples on each
// side of the joint, wrapping around the loop, are what it is compared with.
Joint measureJoint(std::span<const float> samples, std::size_t neighbourhood);

}  // namespace compose
