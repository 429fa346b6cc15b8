#pragma once

#include <string_view>
#include <vector>

namespace compose {

// One sounding event: a note, or a chord when it has several pitches.
struct Event {
    double startBeat = 0.0;
    double beats = 0.0;
    std::vector<int> pitches;  // MIDI note numbers
};

// Pitch name such as "C#4" or "Bb2" to a MIDI number (A4 = 69).
int parsePitch(std::string_view name);

// Parses a line of the score. Tokens are separated by spaces:
//   "A4:1"         a note of one beat
//   "F3+A3+C4:4"   a chord of four beats
//   "r:0.5"        a rest
//   "|"            a bar line; it must fall on a bar boundary, which catches
//                  a mistyped duration at the bar where it happens.
// Throws std::invalid_argument on anything malformed.
std::vector<Event> parseLine(std::string_view line, int beatsPerBar);

// Total length of a parsed line in beats, rests included.
double lineLength(std::string_view line, int beatsPerBar);

}  // namespace compose
