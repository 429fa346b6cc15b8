#include "mixer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "effects.hpp"
#include "instruments.hpp"

namespace compose {
namespace {

// Balance of the voices; the master gain sets the final level afterwards.
constexpr float kPadLevel = 0.3f;
constexpr float kCelestaLevel = 0.5f;
constexpr float kBassLevel = 0.4f;
constexpr float kChimeLevel = 0.12f;
constexpr float kEchoLevel = 0.3f;
constexpr float kHallLevel = 0.45f;

// How much of each voice reaches the hall.
constexpr float kPadToHall = 0.15f;
constexpr float kCelestaToHall = 0.5f;
constexpr float kEchoToHall = 0.3f;
constexpr float kBassToHall = 0.05f;
constexpr float kChimeToHall = 0.25f;

// Downbeats a little stronger than the rest, off-beats the softest: the
// melody breathes with the bar instead of ticking evenly.
float accent(double beat, int beatsPerBar) {
    const double inBar = std::fmod(beat, beatsPerBar);
    if (inBar < 1e-9) return 1.0f;
    if (std::abs(inBar - std::round(inBar)) < 1e-9) return 0.82f;
    return 0.7f;
}

std::size_t framesPerBeat(const Score& score) {
    // A whole number of frames per beat makes the loop an exact number of bars.
    if (score.bpm <= 0 || (kSampleRate * 60) % score.bpm != 0) {
        throw std::invalid_argument("tempo must divide the sample rate into whole frames per beat");
    }
    return static_cast<std::size_t>(kSampleRate * 60 / score.bpm);
}

template <typename Instrument>
LoopBuffer play(const Instrument& instrument, const std::vector<Event>& events, const Score& score,
                bool accented) {
    const auto perBeat = static_cast<double>(framesPerBeat(score));
    LoopBuffer bus(static_cast<std::size_t>(score.beats()) * framesPerBeat(score));
    for (const Event& event : events) {
        for (int midi : event.pitches) {
            NoteOn note;
            note.startFrame = static_cast<std::size_t>(std::llround(event.startBeat * perBeat));
            note.heldFrames = static_cast<std::size_t>(std::llround(event.beats * perBeat));
            note.midi = midi;
            note.velocity = accented ? accent(event.startBeat, score.beatsPerBar) : 1.0f;
            instrument.play(bus, note);
        }
    }
    return bus;
}

}  // namespace

float peakOf(const LoopBuffer& buffer) {
    float peak = 0.0f;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const Frame f = buffer.at(i);
        peak = std::max({peak, std::abs(f.left), std::abs(f.right)});
    }
    return peak;
}

LoopBuffer renderPiece(const Score& score, double peakDbfs) {
    const LoopBuffer pad = play(Pad{}, score.pad, score, false);
    const LoopBuffer celesta = play(Celesta{}, score.melody, score, true);
    const LoopBuffer bass = play(Bass{}, score.bass, score, true);
    const LoopBuffer chime = play(Chime{}, score.chime, score, false);

    // A dotted-eighth echo on the melody, the classic music-box shimmer.
    PingPongDelay delay(framesPerBeat(score) * 3 / 4, 0.35f, 0.45f);
    const LoopBuffer echo = applyLooped(celesta, delay);

    LoopBuffer send(pad.size());
    send.mix(pad, kPadToHall);
    send.mix(celesta, kCelestaToHall);
    send.mix(echo, kEchoToHall);
    send.mix(bass, kBassToHall);
    send.mix(chime, kChimeToHall);
    Reverb hall(Reverb::Settings{});
    const LoopBuffer wet = applyLooped(send, hall);

    LoopBuffer mix(pad.size());
    mix.mix(pad, kPadLevel);
    mix.mix(celesta, kCelestaLevel);
    mix.mix(echo, kCelestaLevel * kEchoLevel);
    mix.mix(bass, kBassLevel);
    mix.mix(chime, kChimeLevel);
    mix.mix(wet, kHallLevel);

    const float peak = peakOf(mix);
    if (peak <= 0.0f) throw std::runtime_error("the piece rendered silent");
    mix.scale(static_cast<float>(std::pow(10.0, peakDbfs / 20.0)) / peak);
    return mix;
}

}  // namespace compose
