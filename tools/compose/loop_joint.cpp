/*
 * Measures how one channel's last samples run into its first, taking first and second differences
 * across the wrap and the same differences close by. measureJoint() fills a Joint, smooth() in the
 * header judges those figures, and describe() formats them for an error message.
 */
#include "loop_joint.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace compose {

std::string Joint::describe() const {
    char text[160];
    std::snprintf(text, sizeof text, "step %.5f (nearby up to %.5f), bend %.5f (nearby up to %.5f), level ratio %.2f",
                  step, roughStep, bend, roughBend, levelRatio);
    return text;
}

Joint measureJoint(std::span<const float> x, std::size_t neighbourhood) {
    const auto n = static_cast<std::ptrdiff_t>(x.size());
    const auto w = static_cast<std::ptrdiff_t>(neighbourhood);
    // The two sides may not overlap: a neighbourhood of 4410 needs at least 8820 samples.
    if (w < 4 || 2 * w > n) throw std::invalid_argument("loop too short for the neighbourhood measured");

    // Index relative to the joint: -1 is the last sample, 0 the first.
    const auto at = [&](std::ptrdiff_t i) { return double{x[static_cast<std::size_t>((i % n + n) % n)]}; };
    const auto stepAt = [&](std::ptrdiff_t i) { return std::abs(at(i + 1) - at(i)); };
    const auto bendAt = [&](std::ptrdiff_t i) { return std::abs(at(i + 2) - 2.0 * at(i + 1) + at(i)); };

    Joint joint;
    joint.step = stepAt(-1);
    // A second difference spans three samples, so the two starting at -2 and -1 straddle the
    // joint.
    joint.bend = std::max(bendAt(-2), bendAt(-1));
    double before = 0.0;
    double after = 0.0;
    for (std::ptrdiff_t i = -w; i < w; ++i) {
        if (i != -1) joint.roughStep = std::max(joint.roughStep, stepAt(i));
        if (i != -2 && i != -1) joint.roughBend = std::max(joint.roughBend, bendAt(i));
        (i < 0 ? before : after) += at(i) * at(i);
    }
    const double quieter = std::min(before, after);
    // Both sides sum w squares, so the root of their ratio is the RMS ratio. Silence on either
    // side gives infinity, which smooth() rejects.
    joint.levelRatio = quieter > 0.0 ? std::sqrt(std::max(before, after) / quieter) : INFINITY;
    return joint;
}

}  // namespace compose
