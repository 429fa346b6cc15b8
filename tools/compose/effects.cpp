#include "effects.hpp"

namespace compose {
namespace {

// Freeverb's tunings at 44.1 kHz: mutually prime-ish lengths so the combs'
// echoes do not pile up into a metallic ring.
constexpr std::size_t kCombFrames[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::size_t kAllPassFrames[] = {556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
constexpr float kInputGain = 0.015f;
constexpr float kAllPassFeedback = 0.5f;

}  // namespace

Reverb::Reverb(Settings settings) : settings_(settings), preDelay_(settings.preDelayFrames) {
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        const std::size_t spread = c * kStereoSpread;
        for (std::size_t frames : kCombFrames) {
            channels_[c].combs.push_back({DelayLine(frames + spread), OnePole(settings.damping)});
        }
        for (std::size_t frames : kAllPassFrames) channels_[c].allPasses.emplace_back(frames + spread);
    }
}

float Reverb::processChannel(Channel& channel, float input) const {
    float sum = 0.0f;
    for (Comb& comb : channel.combs) {
        const float delayed = comb.line.oldest();
        comb.line.push(input + settings_.feedback * comb.damping.process(delayed));
        sum += delayed;
    }
    for (DelayLine& allPass : channel.allPasses) {
        const float delayed = allPass.oldest();
        allPass.push(sum + kAllPassFeedback * delayed);
        sum = delayed - sum;
    }
    return sum;
}

Frame Reverb::process(Frame input) {
    // Mono into the hall after a short pre-delay: the walls are some way off.
    const float mono = preDelay_.oldest();
    preDelay_.push(kInputGain * (input.left + input.right));
    return {processChannel(channels_[0], mono), processChannel(channels_[1], mono)};
}

PingPongDelay::PingPongDelay(std::size_t delayFrames, float feedback, float damping)
    : left_(delayFrames), right_(delayFrames), toneLeft_(damping), toneRight_(damping), feedback_(feedback) {}

Frame PingPongDelay::process(Frame input) {
    const float fromLeft = left_.oldest();
    const float fromRight = right_.oldest();
    // The dry signal enters on the left; each repeat crosses to the other side.
    left_.push(0.5f * (input.left + input.right) + feedback_ * toneRight_.process(fromRight));
    right_.push(feedback_ * toneLeft_.process(fromLeft));
    return {fromLeft, fromRight};
}

}  // namespace compose
