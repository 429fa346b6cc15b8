#pragma once

#include <cstddef>
#include <vector>

namespace compose {

inline constexpr int kSampleRate = 44100;

struct Frame {
    float left = 0.0f;
    float right = 0.0f;
};

// A stereo buffer whose end joins its beginning. Writes past the end wrap
// around, so a note or reverb tail that rings over the loop point lands at the
// start of the piece, which is exactly what a listener hears when it repeats.
class LoopBuffer {
public:
    explicit LoopBuffer(std::size_t frames) : left_(frames, 0.0f), right_(frames, 0.0f) {}

    std::size_t size() const { return left_.size(); }

    void add(std::size_t frame, float left, float right) {
        const std::size_t i = frame % left_.size();
        left_[i] += left;
        right_[i] += right;
    }

    Frame at(std::size_t frame) const {
        const std::size_t i = frame % left_.size();
        return {left_[i], right_[i]};
    }

    void set(std::size_t frame, Frame value) {
        const std::size_t i = frame % left_.size();
        left_[i] = value.left;
        right_[i] = value.right;
    }

    void mix(const LoopBuffer& other, float gain) {
        for (std::size_t i = 0; i < size(); ++i) {
            left_[i] += gain * other.left_[i];
            right_[i] += gain * other.right_[i];
        }
    }

    void scale(float gain) {
        for (std::size_t i = 0; i < size(); ++i) {
            left_[i] *= gain;
            right_[i] *= gain;
        }
    }

    const std::vector<float>& left() const { return left_; }
    const std::vector<float>& right() const { return right_; }

private:
    std::vector<float> left_;
    std::vector<float> right_;
};

// Constant-power pan: -1 is hard left, +1 hard right, 0 centre.
Frame pan(float sample, float position);

}  // namespace compose
