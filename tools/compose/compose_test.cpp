// Decodes the rendered background loop and checks what a player would notice:
// too short, clipped, silent stretches, or a click where it repeats.
//   compose_test MUSIC.ogg
//   compose_test --effects FOLDER   (the effects beside the music in FOLDER)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "decoded.hpp"
#include "effect_names.hpp"
#include "effects_check.hpp"
#include "loop_joint.hpp"
#include "loop_buffer.hpp"
#include "score.hpp"

namespace {

// Ten times the logarithm of the mean square equals twenty times that of its root, so no square
// root is needed. A sine of amplitude 0.5 gives about -9 dB. The tiny addend keeps the logarithm
// finite: pure silence reads -300 dB. The count must not be zero and the range must lie within the
// samples.
double rmsDb(const std::vector<float>& x, std::size_t begin, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = begin; i < begin + count; ++i) sum += static_cast<double>(x[i]) * x[i];
    return 10.0 * std::log10(sum / static_cast<double>(count) + 1e-30);
}

// Quietest window of `window` samples, stepping by half a window, over all channels.
double quietestDb(const Decoded& d, std::size_t window) {
    // The window must be at least two samples long, or the half step would be zero and the loop
    // would never end. Overlapping windows catch a quiet stretch that straddles a window border.
    double quietest = INFINITY;
    for (const auto& x : d.samples) {
        for (std::size_t begin = 0; begin + window <= x.size(); begin += window / 2) {
            quietest = std::min(quietest, rmsDb(x, begin, window));
        }
    }
    return quietest;
}

// The joint measure must itself tell a clean loop from a clicking one, or a
// pass below would mean nothing.
void checkJointMeasure(Tally& tally) {
    // One second of samples, so the frequency equals the number of cycles in the loop. With 220.25
    // cycles the wave ends a quarter cycle on, near its peak of 0.5, and jumps back to 0 at the
    // repeat.
    const std::size_t n = 44100;
    std::vector<float> whole(n);
    std::vector<float> cut(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        whole[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 220.0 * t));    // 220 whole cycles
        cut[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 220.25 * t));     // ends mid-cycle
    }
    tally.check(compose::measureJoint(whole, 4410).smooth(), "joint measure accepts a whole number of cycles");
    tally.check(!compose::measureJoint(cut, 4410).smooth(), "joint measure rejects a loop cut mid-cycle");
}

}  // namespace

// Returns 0 when all checks pass, 1 when one fails and 2 for wrong arguments, so a build script
// can tell a bad file from a bad call.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--effects") {
        Tally tally;
        compose::checkEffects(argv[2], tally);
        std::printf("%d passed, %d failed\n", tally.passed, tally.failed);
        return tally.failed == 0 ? 0 : 1;
    }
    if (argc == 4 && std::string(argv[1]) == "--names") {
        Tally tally;
        compose::checkEffectNames(argv[2], argv[3], tally);
        std::printf("%d passed, %d failed\n", tally.passed, tally.failed);
        return tally.failed == 0 ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: compose_test MUSIC.ogg | compose_test --effects FOLDER | compose_test --names ROOT FOLDER\n");
        return 2;
    }
    Tally tally;
    checkJointMeasure(tally);

    Decoded music;
    if (!decode(argv[1], music)) {
        // Counted as a failed check, so the summary line does not report zero failures for a file
        // that could not be read.
        tally.check(false, std::string("decode ") + argv[1]);
        std::printf("%d passed, %d failed\n", tally.passed, tally.failed);
        return 1;
    }
    tally.check(music.rate == compose::kSampleRate && music.channels == 2, "44100 Hz stereo");
    // A wrong rate is only recorded, but a wrong channel count or an empty channel ends the run,
    // because the code below reads both channels and divides by their length.
    if (music.channels != 2 || music.samples[0].empty()) {
        std::printf("%d passed, %d failed\n", tally.passed, tally.failed);
        return 1;
    }

    const std::size_t frames = music.samples[0].size();
    const double seconds = static_cast<double>(frames) / compose::kSampleRate;
    tally.check(seconds >= 60.0, "lasts at least 60 s (" + std::to_string(seconds) + " s)");

    // An exact number of bars, so the beat carries on across the repeat.
    const compose::Score score = compose::nightGallery();
    // At 90 beats a minute and 4 beats a bar this would be 117600 frames. Any fraction of a frame
    // is dropped per bar, before multiplying by the number of bars.
    const auto barFrames = static_cast<std::size_t>(compose::kSampleRate * 60 / score.bpm * score.beatsPerBar);
    tally.check(frames == barFrames * static_cast<std::size_t>(score.bars),
                "length is exactly " + std::to_string(score.bars) + " bars");
    // The tag is text, so the length in frames per channel is compared as decimal digits.
    tally.check(music.loopLength == std::to_string(frames), "LOOPLENGTH tag matches the length");

    float peak = 0.0f;
    for (const auto& x : music.samples) {
        for (float s : x) peak = std::max(peak, std::abs(s));
    }
    const double peakDb = 20.0 * std::log10(peak);
    tally.check(peak < 0.99f, "nothing clips (peak " + std::to_string(peakDb) + " dBFS)");
    // -6 dB is about half of full scale. A silent file has a peak of minus infinity and fails
    // here.
    tally.check(peakDb > -6.0, "peak is near -3 dBFS, not buried");

    const double quiet2s = quietestDb(music, 2 * compose::kSampleRate);
    tally.check(quiet2s > -40.0, "every 2 s window is audible (quietest " + std::to_string(quiet2s) + " dB RMS)");
    // The shorter window may fall 20 dB lower, since a brief gap between notes is quieter than any
    // two seconds around it.
    const double quietHalf = quietestDb(music, compose::kSampleRate / 2);
    tally.check(quietHalf > -60.0, "no half second of silence (quietest " + std::to_string(quietHalf) + " dB RMS)");

    const char* names[] = {"left", "right"};
    for (int c = 0; c < 2; ++c) {
        // A tenth of a second is 4410 samples, the same window the measure was tried with above.
        const compose::Joint joint = compose::measureJoint(music.samples[c], compose::kSampleRate / 10);
        tally.check(joint.smooth(), std::string("loop joint is smooth, ") + names[c] + ": " + joint.describe());
    }

    std::printf("%d passed, %d failed\n", tally.passed, tally.failed);
    return tally.failed == 0 ? 0 : 1;
}
