/*
 * Measures every rendered effect in a folder against fixed limits and against the music beside it.
 * The music is decoded first, because its typical loudness is the ceiling for the effects; without
 * it nothing else is checked. One pass over the folder then tests each file alone while collecting
 * names, total size and the loudness range. The checks on the set as a whole come after the loop,
 * once those totals are complete.
 */
#include "effects_check.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "loop_buffer.hpp"
#include "loudness.hpp"

namespace compose {
namespace {

// A tap's sound must not wait: audible within this long of its start.
constexpr double kStartSeconds = 0.005;
constexpr float kAudible = 0.003f;  // about -50 dBFS
// Effects sit this much under the music at the least, and within this of one another.
constexpr double kUnderMusicDb = 1.0;
constexpr double kSpreadDb = 1.5;
constexpr double kLongestSeconds = 3.0;
constexpr std::uintmax_t kMostBytes = 300 * 1024;

std::string fixed(double v) {
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << v;
    return s.str();
}

}  // namespace

// Takes every quoted string in the text without parsing the JSON, so the list must stay a flat
// array of names without escapes. `["lid","door"]` gives `lid` and `door`; a file that cannot be
// opened gives an empty set.
std::set<std::string> listedEffects(const std::filesystem::path& list) {
    std::ifstream in(list);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    for (std::size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at)) {
        const std::size_t end = text.find('"', at + 1);
        if (end == std::string::npos) break;
        names.insert(text.substr(at + 1, end - at - 1));
        // Moves past the closing quote, or the next search would take it for an opening one.
        at = end + 1;
    }
    return names;
}

void checkEffects(const std::filesystem::path& folder, Tally& tally) {
    Decoded music;
    // The channel test also guards the use of `samples[0]` and `samples[1]` below.
    const bool haveMusic = decode((folder / "bgSound.ogg").string().c_str(), music) && music.channels == 2;
    tally.check(haveMusic, "the music decodes beside the effects");
    if (!haveMusic) return;
    const double musicDb = typicalWindowDb(music.samples[0], music.samples[1], kSampleRate);

    std::set<std::string> files;
    std::uintmax_t bytes = 0;
    // Starting from the infinities lets the first measured effect set both ends of the range.
    double loudest = -INFINITY;
    double softest = INFINITY;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (!file.starts_with("fx_") || entry.path().extension() != ".ogg") continue;
        // Drops `fx_` (3 characters) and `.ogg` (4), hence the 7: `fx_door.ogg` has 11, leaving
        // the 4 of `door`.
        const std::string name = file.substr(3, file.size() - 7);
        // Recorded before decoding, so a broken file still counts when the names are compared with
        // effects.json.
        files.insert(name);
        bytes += entry.file_size();

        Decoded d;
        if (!decode(entry.path().string().c_str(), d) || d.channels != 2 || d.samples[0].empty()) {
            tally.check(false, name + ": decodes as stereo");
            continue;
        }
        const auto& left = d.samples[0];
        const auto& right = d.samples[1];
        const double seconds = static_cast<double>(left.size()) / static_cast<double>(d.rate);
        tally.check(d.rate == kSampleRate && seconds <= kLongestSeconds,
                    name + ": 44100 Hz, short (" + fixed(seconds * 1000) + " ms)");

        // Finds the first frame where either channel is audible. At 44100 Hz the 5 ms limit is
        // 220.5 frames, so frame 220 passes and 221 fails.
        std::size_t first = 0;
        while (first < left.size() && std::abs(left[first]) < kAudible && std::abs(right[first]) < kAudible) ++first;
        tally.check(static_cast<double>(first) / kSampleRate <= kStartSeconds,
                    name + ": heard from its start (" + fixed(1000.0 * first / kSampleRate) + " ms)");

        float peak = 0.0f;
        for (const auto* x : {&left, &right})
            for (float s : *x) peak = std::max(peak, std::abs(s));
        tally.check(peak < 0.9f, name + ": does not clip (peak " + fixed(20 * std::log10(peak)) + " dBFS)");

        float tail = 0.0f;
        // 44100 / 200 is 220 samples, about 5 ms. The `std::min` below keeps the start index from
        // wrapping below zero when a sound is shorter than that.
        const std::size_t lastMs = kSampleRate / 200;
        for (const auto* x : {&left, &right})
            for (std::size_t i = x->size() - std::min(x->size(), lastMs); i < x->size(); ++i)
                tail = std::max(tail, std::abs((*x)[i]));
        tally.check(tail < kAudible, name + ": ends in silence, without a click");

        const double db = loudestWindowDb(left, right, kSampleRate);
        loudest = std::max(loudest, db);
        softest = std::min(softest, db);
        // The effect's loudest window is held against the music's median one: with music at -20.0
        // dB, an effect may reach -21.0 dB.
        tally.check(db <= musicDb - kUnderMusicDb,
                    name + ": under the music (" + fixed(db) + " against " + fixed(musicDb) + " dB)");
    }
    tally.check(!files.empty() && loudest - softest <= kSpreadDb,
                "the effects are one loudness (" + fixed(softest) + " to " + fixed(loudest) + " dB)");
    tally.check(bytes <= kMostBytes, "the set is small (" + std::to_string(bytes / 1024) + " KiB)");
    tally.check(listedEffects(folder / "effects.json") == files, "effects.json names every effect, and only them");
}

}  // namespace compose
