#pragma once

#include <cstddef>
#include <vector>

namespace compose {

// How loud a sound is to a listener, in dB of full scale: the loudest tenth
// of a second, by the power of both channels. A tap's sound is heard by
// its strongest moment, so the effects are matched to one another by it
// and kept under the music, whose value is the typical one of its tenths.
inline constexpr double kLoudnessWindowSeconds = 0.1;

double loudestWindowDb(const std::vector<float>& left, const std::vector<float>& right, int sampleRate);

// The music's loudness: the median of its tenths of a second.
double typicalWindowDb(const std::vector<float>& left, const std::vector<float>& right, int sampleRate);

}  // namespace compose
