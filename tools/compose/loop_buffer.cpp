/*
 * Turns a pan position into an angle from 0 to pi/2 whose cosine and sine weight left and right.
 */
#include "loop_buffer.hpp"

#include <cmath>
#include <numbers>

namespace compose {

Frame pan(float sample, float position) {
    const float angle = (position + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    return {sample * std::cos(angle), sample * std::sin(angle)};
}

}  // namespace compose
