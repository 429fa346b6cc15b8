/*
 * Builds the game's sound effects by layering struck modes, celesta notes, bells, swept noise and
 * creaks at fixed start times. A recipe is a plain function that adds its layers into the buffer
 * it is given; the table pairs it with a name and a length. Rendering runs the recipe, sends the
 * result through the hall, cuts and fades it, then scales the whole to the loudness asked for. The
 * gains inside a recipe therefore set the balance between its layers, not how loud the finished
 * effect is.
 */
#include "sfx_set.hpp"

#include <cmath>
#include <stdexcept>

#include "loudness.hpp"
#include "sfx_voices.hpp"
#include "synth_math.hpp"

namespace compose::sfx {
namespace {

// Pitches of D minor (and D major's F sharp, for the endings that win).
constexpr int D2 = 38, A2 = 45, D3 = 50, D4 = 62, Fs4 = 66, A4 = 69, Cs5 = 73, D5 = 74, F5 = 77, Fs5 = 78,
              A5 = 81, D6 = 86;

// ---- the shell

void click(LoopBuffer& out) {
    // Halving the decay takes the main wood mode from a 50 ms time constant to 25 ms. The note
    // enters at 4 ms, once the knock's default 2 ms attack is over.
    strike(out, 0.0, kWoodModes, {.hz = 1400.0, .gain = 0.5f, .decayScale = 0.5});
    celesta(out, 0.004, A5, 0.5f, 0.08);
}

void page(LoopBuffer& out) {
    // The band glides by ratio, not by equal steps in hertz: halfway it is centred near 2750 Hz,
    // the geometric mean of 1800 and 4200. The seed fixes the noise, so renders repeat exactly;
    // the noises in this set have different seeds and do not share one grain.
    noise(out, 0.0, {.seconds = 0.28, .fromHz = 1800.0, .toHz = 4200.0, .width = 1.2, .gain = 1.2f, .position = -0.4f,
                     .attackSeconds = 0.015, .seed = 11});
    celesta(out, 0.02, D5, 0.25f, 0.15);
}

void dialog(LoopBuffer& out) {
    celesta(out, 0.0, D5, 0.6f, 0.3);
    celesta(out, 0.03, F5, 0.5f, 0.3);
    celesta(out, 0.06, A5, 0.45f, 0.3);
}

void escape(LoopBuffer& out) {
    // Out of the museum: the arpeggio climbs to D major, the bell answers.
    const int notes[] = {D4, Fs4, A4, D5, Fs5, A5, D6};
    // The celesta pans by pitch around D5, so the climb also travels from 0.4 left at D4 to 0.4
    // right at D6. The last note falls at 0.66 s, and the answering bell at 0.77 s keeps the same
    // 0.11 s step.
    for (int i = 0; i < 7; ++i) celesta(out, 0.11 * i, notes[i], 0.5f, 0.6);
    bell(out, 0.0, D5, 0.35f, 0.25);
    bell(out, 0.77, A5, 0.25f, 0.2);
    strike(out, 0.0, kCelestaModes, {.hz = midiToHz(D2), .gain = 0.5f, .decayScale = 0.5});
}

// ---- moving about

void zoomIn(LoopBuffer& out) {
    // The air rushes towards the player and a high note lands with the view.
    celesta(out, 0.0, D5, 0.2f, 0.15);
    noise(out, 0.0, {.seconds = 0.45, .fromHz = 500.0, .toHz = 2600.0, .width = 1.5, .gain = 1.4f, .attackSeconds = 0.2,
                     .seed = 21});
    celesta(out, 0.3, A5, 0.2f, 0.2);
}

void zoomOut(LoopBuffer& out) {
    // The sweep of zoomIn run backwards. A 50 ms attack instead of 200 ms puts the rush at the
    // start, so the air seems to fall away.
    noise(out, 0.0, {.seconds = 0.4, .fromHz = 2600.0, .toHz = 500.0, .width = 1.5, .gain = 1.4f, .attackSeconds = 0.05,
                     .seed = 22});
    celesta(out, 0.05, D5, 0.18f, 0.2);
}

void room(LoopBuffer& out) {
    // A step into the next hall: a footfall on stone and the air of the door.
    strike(out, 0.0, kKnockModes, {.hz = 85.0, .gain = 0.9f, .decayScale = 1.5, .attackSeconds = 0.004});
    noise(out, 0.0, {.seconds = 0.55, .fromHz = 300.0, .toHz = 900.0, .width = 1.5, .gain = 1.2f, .attackSeconds = 0.15,
                     .seed = 31});
    strike(out, 0.02, kCelestaModes, {.hz = midiToHz(D3), .gain = 0.35f, .decayScale = 0.25});
}

// ---- items

void pickup(LoopBuffer& out) {
    celesta(out, 0.0, A5, 0.55f, 0.35);
    celesta(out, 0.08, D6, 0.6f, 0.45);
}

void select(LoopBuffer& out) { celesta(out, 0.0, D6, 0.5f, 0.15); }

void use(LoopBuffer& out) {
    // It fits: a firm wooden set-down and a consonant fifth over it.
    strike(out, 0.0, kWoodModes, {.hz = 260.0, .gain = 0.8f, .decayScale = 1.6});
    celesta(out, 0.04, D5, 0.45f, 0.35);
    celesta(out, 0.04, A5, 0.4f, 0.35);
}

void refuse(LoopBuffer& out) {
    // Nothing gives: a dull knock with no note in it.
    strike(out, 0.0, kKnockModes, {.hz = 140.0, .gain = 1.0f, .decayScale = 0.8, .attackSeconds = 0.003});
    noise(out, 0.0, {.seconds = 0.05, .fromHz = 400.0, .toHz = 300.0, .width = 1.0, .gain = 0.8f, .attackSeconds = 0.003,
                     .seed = 41});
    strike(out, 0.11, kKnockModes, {.hz = 120.0, .gain = 0.7f, .decayScale = 0.7, .attackSeconds = 0.003});
}

// ---- puzzles

void dial(LoopBuffer& out) {
    strike(out, 0.0, kLatchModes, {.hz = 2300.0, .gain = 0.6f, .decayScale = 0.5, .attackSeconds = 0.0005});
    // Equal ends keep the band still: one octave around 5000 Hz, about 3540 to 7070 Hz. At 12 ms
    // it is heard as the edge of the click, not as air.
    noise(out, 0.0, {.seconds = 0.012, .fromHz = 5000.0, .toHz = 5000.0, .width = 1.0, .gain = 0.8f,
                     .attackSeconds = 0.0008, .seed = 51});
}

void tile(LoopBuffer& out) {
    noise(out, 0.0, {.seconds = 0.13, .fromHz = 900.0, .toHz = 1500.0, .width = 1.2, .gain = 1.0f, .attackSeconds = 0.01,
                     .seed = 61});
    // The block lands 20 ms before the 0.13 s slide has died away, so no gap opens between sliding
    // and stopping.
    strike(out, 0.11, kWoodModes, {.hz = 520.0, .gain = 0.7f});
}

void press(LoopBuffer& out) {
    strike(out, 0.0, kWoodModes, {.hz = 900.0, .gain = 0.5f, .decayScale = 0.6});
    celesta(out, 0.01, A4, 0.45f, 0.12);
}

void bone(LoopBuffer& out) {
    strike(out, 0.0, kBoneModes, {.hz = 680.0, .gain = 0.8f, .attackSeconds = 0.0007});
    strike(out, 0.045, kBoneModes, {.hz = 560.0, .gain = 0.5f, .attackSeconds = 0.0007});
}

void reset(LoopBuffer& out) {
    // Back to the start: the phrase falls through the leading note.
    const int notes[] = {A5, F5, D5, Cs5};
    for (int i = 0; i < 4; ++i) celesta(out, 0.08 * i, notes[i], 0.45f, 0.2);
}

void solved(LoopBuffer& out) {
    const int notes[] = {D5, F5, A5, D6};
    for (int i = 0; i < 4; ++i) celesta(out, 0.12 * i, notes[i], 0.5f, 0.5);
    // Timed with the last note of the loop: 3 steps of 0.12 s make 0.36 s. Change both together.
    bell(out, 0.36, D6, 0.3f, 0.2);
}

// ---- things that open

void drawer(LoopBuffer& out) {
    strike(out, 0.0, kWoodModes, {.hz = 600.0, .gain = 0.4f});
    noise(out, 0.0, {.seconds = 0.5, .fromHz = 350.0, .toHz = 700.0, .width = 1.3, .gain = 1.3f, .attackSeconds = 0.06,
                     .seed = 71});
    creak(out, 0.02, {.seconds = 0.45, .fromHz = 45.0, .toHz = 60.0, .bodyHz = 420.0, .gain = 0.25f});
    // The stop comes as the slide ends at 0.5 s; the creak's last slip is over before 0.47 s.
    strike(out, 0.5, kWoodModes, {.hz = 300.0, .gain = 0.8f, .decayScale = 1.4});
}

void door(LoopBuffer& out) {
    creak(out, 0.0, {.seconds = 0.75, .fromHz = 60.0, .toHz = 130.0, .bodyHz = 850.0, .gain = 0.3f, .position = 0.2f});
    noise(out, 0.1, {.seconds = 0.7, .fromHz = 250.0, .toHz = 500.0, .width = 1.5, .gain = 0.9f, .attackSeconds = 0.3,
                     .seed = 81});
    // The air starts at 0.1 s and lasts 0.7 s, so the door meets its frame just as it falls
    // silent.
    strike(out, 0.8, kKnockModes, {.hz = 95.0, .gain = 0.6f, .decayScale = 1.4});
}

void lock(LoopBuffer& out) {
    // The key turns: two quick clicks of the wards, then the bolt goes.
    strike(out, 0.0, kLatchModes, {.hz = 2800.0, .gain = 0.5f, .decayScale = 0.7, .attackSeconds = 0.0005});
    // The top latch partial is 5.404 times the pitch, and strike() drops partials above 16 kHz. At
    // 2800 Hz it sits near 15.1 kHz and is kept; a pitch above about 2960 Hz would lose it and
    // sound duller.
    strike(out, 0.06, kLatchModes, {.hz = 2500.0, .gain = 0.5f, .decayScale = 0.7, .attackSeconds = 0.0005});
    strike(out, 0.14, kLatchModes, {.hz = 700.0, .gain = 0.9f, .decayScale = 1.5, .attackSeconds = 0.001});
    noise(out, 0.14, {.seconds = 0.05, .fromHz = 1500.0, .toHz = 1000.0, .width = 1.0, .gain = 0.6f,
                      .attackSeconds = 0.002, .seed = 91});
}

void lid(LoopBuffer& out) {
    creak(out, 0.0, {.seconds = 0.3, .fromHz = 90.0, .toHz = 140.0, .bodyHz = 1300.0, .gain = 0.25f, .position = -0.2f});
    strike(out, 0.3, kWoodModes, {.hz = 380.0, .gain = 0.6f, .decayScale = 1.2});
}

void banner(LoopBuffer& out) {
    // The way out is open: a fanfare of the celesta over a low D, in D major.
    const int notes[] = {D4, A4, D5, Fs5, A5};
    for (int i = 0; i < 5; ++i) celesta(out, 0.1 * i, notes[i], 0.5f, 0.7);
    // The run ends at 0.4 s, and after a short breath the chord, the bell and the low A land
    // together at 0.6 s.
    for (int n : {D5, Fs5, A5, D6}) celesta(out, 0.6, n, 0.35f, 0.8);
    bell(out, 0.6, D5, 0.3f, 0.25);
    strike(out, 0.0, kCelestaModes, {.hz = midiToHz(D2), .gain = 0.5f, .decayScale = 0.6});
    strike(out, 0.6, kCelestaModes, {.hz = midiToHz(A2), .gain = 0.35f, .decayScale = 0.6});
}

}  // namespace

const std::vector<Effect>& effectSet() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The seconds are the final length: a layer that starts later is cut away, and
    // one that starts close to the end falls into the fade.
    static const std::vector<Effect> set = {
        {"click", 0.3, click},     {"page", 0.5, page},       {"dialog", 0.9, dialog},   {"escape", 2.6, escape},
        {"zoom_in", 0.8, zoomIn},  {"zoom_out", 0.7, zoomOut}, {"room", 0.9, room},      {"pickup", 1.0, pickup},
        {"select", 0.4, select},   {"use", 0.9, use},         {"refuse", 0.45, refuse},  {"dial", 0.15, dial},
        {"tile", 0.35, tile},      {"press", 0.4, press},     {"bone", 0.3, bone},       {"reset", 0.8, reset},
        {"solved", 1.8, solved},   {"drawer", 0.9, drawer},   {"door", 1.2, door},       {"lock", 0.5, lock},
        {"lid", 0.6, lid},         {"banner", 2.6, banner},
    };
    return set;
}

LoopBuffer render(const Effect& effect, double loudnessDb) {
    // Rendered with room to ring, then cut to its length: a LoopBuffer
    // wraps, and nothing must wrap into the attack.
    const auto frames = static_cast<std::size_t>(effect.seconds * kSampleRate);
    LoopBuffer dry(frames * 2);
    effect.make(dry);
    hall(dry, 0.35f);
    LoopBuffer out(frames);
    // The fade takes 50 ms, or a quarter of an effect shorter than 0.2 s: the 0.15 s dial fades
    // over 37.5 ms and keeps its attack.
    const std::size_t fade = std::min<std::size_t>(frames / 4, kSampleRate / 20);
    for (std::size_t i = 0; i < frames; ++i) {
        Frame f = dry.at(i);
        // Adding the fade to the index keeps the unsigned arithmetic from going below zero. With a
        // fade of zero frames the test is never true, so the division by it is not reached.
        if (i + fade >= frames) {
            const auto g = static_cast<float>(1.0 - smoothRamp(static_cast<double>(i + fade - frames) / fade));
            f = {f.left * g, f.right * g};
        }
        out.set(i, f);
    }
    // Measured after the cut and the fade, so the level is that of the sound returned and not of
    // the discarded ring.
    const double now = loudestWindowDb(out.left(), out.right(), kSampleRate);
    // Silence measures as minus infinity or extremely low, and the gain below would then be
    // infinite or enormous.
    if (!std::isfinite(now) || now < -200.0) throw std::runtime_error("effect " + effect.name + " rendered silent");
    // Decibels to an amplitude factor: from -27 to -21 dB is 6 dB up, a factor of about 2.
    out.scale(static_cast<float>(std::pow(10.0, (loudnessDb - now) / 20.0)));
    return out;
}

}  // namespace compose::sfx
