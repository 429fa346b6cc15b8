#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "filters.hpp"
#include "loop_buffer.hpp"

namespace compose {

// A delay line of fixed length: read the oldest sample, write the newest.
class DelayLine {
public:
    explicit DelayLine(std::size_t frames) : samples_(frames, 0.0f) {}

    float oldest() const { return samples_[index_]; }

    void push(float value) {
        samples_[index_] = value;
        index_ = (index_ + 1) % samples_.size();
    }

private:
    std::vector<float> samples_;
    std::size_t index_ = 0;
};

// Schroeder-style hall in the Freeverb layout: eight damped feedback combs in
// parallel, four all-passes in series, the right channel's delays a little
// longer than the left's so the space is wide. Returns only the wet signal.
class Reverb {
public:
    struct Settings {
        float feedback = 0.88f;  // longer tail as it nears 1; this is about 1.5 s
        float damping = 0.35f;   // high frequencies die sooner in a stone hall
        std::size_t preDelayFrames = 1100;
    };

    explicit Reverb(Settings settings);
    Frame process(Frame input);

private:
    struct Comb {
        DelayLine line;
        OnePole damping;
    };
    struct Channel {
        std::vector<Comb> combs;
        std::vector<DelayLine> allPasses;
    };
    float processChannel(Channel& channel, float input) const;

    Settings settings_;
    DelayLine preDelay_;
    std::array<Channel, 2> channels_;
};

// Echo that bounces between the speakers, each repeat darker and softer.
// Returns only the wet signal.
class PingPongDelay {
public:
    PingPongDelay(std::size_t delayFrames, float feedback, float damping);
    Frame process(Frame input);

private:
    DelayLine left_;
    DelayLine right_;
    OnePole toneLeft_;
    OnePole toneRight_;
    float feedback_;
};

// Runs an effect over the loop twice and keeps the second pass. The effect
// then starts the piece already holding the tail of the piece's end, so the
// output is exactly periodic and its last sample flows into its first.
// That holds once the effect's memory decays within one loop, which is
// seconds against minutes here.
template <typename Effect>
LoopBuffer applyLooped(const LoopBuffer& input, Effect& effect) {
    LoopBuffer output(input.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < input.size(); ++i) {
            const Frame wet = effect.process(input.at(i));
            if (pass == 1) output.set(i, wet);
        }
    }
    return output;
}

}  // namespace compose
