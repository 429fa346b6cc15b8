#include "score.hpp"

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

namespace compose {
namespace {

// D minor, 72 bpm, 4/4, 24 bars = 80 s.
//   A  (bars 1-8)   i - VI - III - VII twice, turning to the dominant.
//   B  (bars 9-16)  the motif moves up to G minor and through C and F (the
//                   relative major), a Lydian colour on Bb, then a ii-V home;
//                   the last bar lifts to the Dorian B natural.
//   A' (bars 17-24) the opening returns, then descends to A7, which leads
//                   straight back into bar 1.

// Rootless voicings; the bass supplies the roots.
constexpr std::string_view kPad =
    "F3+A3+C4+E4:4 | F3+A3+C4+D4:4 | A3+C4+E4+G4:4 | E3+G3+C4+D4:4 | "    // Dm9 Bbmaj9 Fmaj9 Cadd9
    "F3+A3+C4+E4:4 | F3+A3+C4+D4:4 | Bb3+D4+F4+A4:4 | "                   // Dm9 Bbmaj9 Gm9
    "A3+D4+E4+G4:2 G3+C#4+E4+Bb4:2 | "                                    // A7sus4 A7b9
    "Bb3+D4+F4+A4:4 | E3+G3+Bb3+D4:4 | A3+C4+E4+G4:4 | F3+A3+D4+E4:4 | "  // Gm9 C9 Fmaj9 Bbmaj7#11
    "G3+Bb3+D4+E4:4 | G3+C#4+E4+Bb4:4 | F3+A3+C4+E4:4 | F3+A3+B3+D4:4 | " // Em7b5 A7b9 Dm9 Dm6
    "F3+A3+C4+E4:4 | F3+A3+C4+D4:4 | A3+C4+E4+G4:4 | E3+G3+C4+D4:4 | "    // Dm9 Bbmaj9 Fmaj9 Cadd9
    "Bb3+D4+F4+A4:4 | F3+A3+C4+D4:4 | G3+Bb3+D4+E4:4 | "                  // Gm9 Bbmaj9 Em7b5
    "A3+D4+E4+G4:2 G3+C#4+E4+Bb4:2";                                      // A7sus4 A7b9

// The motif: a rising fourth, two steps up, a fall back (A D E F | E D C D).
// Bar 3 repeats its shape on C, B states it on G.
constexpr std::string_view kMelody =
    "A4:1 D5:1 E5:0.5 F5:1.5 | E5:1 D5:0.5 C5:0.5 D5:2 | "
    "C5:1 F5:1 G5:0.5 A5:1.5 | G5:1 E5:0.5 D5:0.5 E5:2 | "
    "A4:1 D5:1 E5:0.5 F5:1.5 | E5:1 D5:0.5 C5:0.5 D5:1 F5:1 | "
    "G5:1.5 F5:0.5 D5:1 Bb4:1 | A4:1.5 D5:0.5 C#5:2 | "
    "D5:1 G5:1 A5:0.5 Bb5:1.5 | A5:1 G5:0.5 E5:0.5 G5:2 | "
    "F5:1 A5:1 G5:0.5 E5:1.5 | D5:1.5 E5:0.5 F5:1 A5:1 | "
    "Bb5:1 A5:0.5 G5:0.5 E5:2 | E5:1 G5:0.5 F5:0.5 E5:1 C#5:1 | "
    "D5:3 A4:1 | F5:1 E5:0.5 D5:0.5 B4:2 | "
    "A4:1 D5:1 E5:0.5 F5:1.5 | E5:1 D5:0.5 C5:0.5 D5:2 | "
    "C5:1 F5:1 G5:0.5 A5:1.5 | G5:1 E5:0.5 D5:0.5 E5:1 G5:1 | "
    "A5:1.5 G5:0.5 F5:1 D5:1 | F5:1 E5:0.5 D5:0.5 C5:2 | "
    "Bb4:1 D5:1 G5:1.5 E5:0.5 | D5:1.5 E5:0.5 C#5:2";

constexpr std::string_view kBass =
    "D2:3 A2:1 | Bb1:3 F2:1 | F2:3 C3:1 | C2:3 G2:1 | "
    "D2:3 A2:1 | Bb1:3 F2:1 | G1:3 D2:1 | A1:2 E2:1 A1:1 | "
    "G1:3 D2:1 | C2:3 G2:1 | F2:3 C3:1 | Bb1:3 F2:1 | "
    "E2:3 Bb2:1 | A1:3 E2:1 | D2:3 A2:1 | D2:2 B2:1 A2:1 | "
    "D2:3 A2:1 | Bb1:3 F2:1 | F2:3 C3:1 | C2:3 G2:1 | "
    "G1:3 D2:1 | Bb1:3 F2:1 | E2:3 Bb2:1 | A1:2 E2:1 A1:1";

// Far away, a bell marks the sections: bars 1, 9, 13, 17 and 21.
constexpr std::string_view kChime =
    "A5:32 | D6:16 | G5:16 | A5:16 | D6:16";

std::vector<Event> voice(std::string_view name, std::string_view line, const Score& score) {
    const double length = lineLength(line, score.beatsPerBar);
    if (std::abs(length - score.beats()) > 1e-9) {
        throw std::invalid_argument(std::string(name) + " lasts " + std::to_string(length) +
                                    " beats, the piece " + std::to_string(score.beats()));
    }
    return parseLine(line, score.beatsPerBar);
}

}  // namespace

Score nightGallery() {
    Score score;
    score.bpm = 72;
    score.beatsPerBar = 4;
    score.bars = 24;
    score.pad = voice("pad", kPad, score);
    score.melody = voice("melody", kMelody, score);
    score.bass = voice("bass", kBass, score);
    score.chime = voice("chime", kChime, score);
    return score;
}

}  // namespace compose
