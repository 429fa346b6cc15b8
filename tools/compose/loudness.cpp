/*
 * Cuts a stereo sound into overlapping windows, turns each one's mean power into dB, and reports
 * either the loudest or the median window.
 */
#include "loudness.hpp"

#include <algorithm>
#include <cmath>

namespace compose {
namespace {

// The power of every window, stepping half a window; a sound shorter than
// one window is one window, padded with silence.
std::vector<double> windowDbs(const std::vector<float>& left, const std::vector<float>& right, int sampleRate) {
    const auto window = static_cast<std::size_t>(kLoudnessWindowSeconds * sampleRate);
    const std::size_t size = std::min(left.size(), right.size());
    std::vector<double> out;
    // At 44100 Hz a window is 4410 samples and the step 2205, so 10000 samples give windows at 0,
    // 2205 and 4410. The `begin == 0` case means the result is never empty, which both callers
    // rely on.
    for (std::size_t begin = 0; begin == 0 || begin + window <= size; begin += window / 2) {
        double sum = 0.0;
        for (std::size_t i = begin; i < std::min(begin + window, size); ++i) {
            sum += 0.5 * (static_cast<double>(left[i]) * left[i] + static_cast<double>(right[i]) * right[i]);
        }
        // The tiny addend makes silence -300 dB instead of minus infinity.
        out.push_back(10.0 * std::log10(sum / static_cast<double>(window) + 1e-30));
    }
    return out;
}

}  // namespace

double loudestWindowDb(const std::vector<float>& left, const std::vector<float>& right, int sampleRate) {
    const auto dbs = windowDbs(left, right, sampleRate);
    return *std::max_element(dbs.begin(), dbs.end());
}

double typicalWindowDb(const std::vector<float>& left, const std::vector<float>& right, int sampleRate) {
    auto dbs = windowDbs(left, right, sampleRate);
    // Only the middle element needs its sorted place; with an even count it is the upper of the
    // two middle ones.
    std::nth_element(dbs.begin(), dbs.begin() + static_cast<std::ptrdiff_t>(dbs.size() / 2), dbs.end());
    return dbs[dbs.size() / 2];
}

}  // namespace compose
