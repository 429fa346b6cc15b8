/*
 * Turns a line of text notation into timed events and measures its length in beats. forEachToken()
 * splits the line and hands each token to a visitor; parseLine() and lineLength() are two such
 * visitors, each keeping its own running beat. Malformed input throws std::invalid_argument
 * quoting the offending token, so a caller gets either a complete result or none.
 */
#include "notation.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace compose {
namespace {

std::invalid_argument error(std::string_view what, std::string_view token) {
    return std::invalid_argument(std::string(what) + ": '" + std::string(token) + "'");
}

int pitchClass(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

// The number must use up the whole text, so "1x" fails. Writing the test as !(beats > 0.0) refuses
// NaN along with zero and negative values.
double parseBeats(std::string_view text, std::string_view token) {
    double beats = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), beats);
    if (ec != std::errc{} || end != text.data() + text.size() || !(beats > 0.0)) {
        throw error("bad duration", token);
    }
    return beats;
}

// Its view points into the caller's line, so a Token must not outlive that text. Events store
// plain numbers and may.
struct Token {
    std::string_view pitches;  // empty for a bar line
    double beats = 0.0;
    bool barLine = false;
};

template <typename Visit>
void forEachToken(std::string_view line, Visit visit) {
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\n", pos);
        if (start == std::string_view::npos) break;
        // The last token has no whitespace after it; the search then returns npos, which min()
        // cuts to the line's end.
        const std::size_t stop = std::min(line.find_first_of(" \t\n", start), line.size());
        const std::string_view token = line.substr(start, stop - start);
        pos = stop;
        if (token == "|") {
            visit(Token{{}, 0.0, true}, token);
            continue;
        }
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos || colon == 0) throw error("expected PITCH:BEATS", token);
        visit(Token{token.substr(0, colon), parseBeats(token.substr(colon + 1), token), false}, token);
    }
}

// Beats are summed as doubles, hence the tolerance. In 4/4, beat 8 gives 2.0 bars and passes,
// while beat 6 gives 1.5 and fails.
bool onBarBoundary(double beat, int beatsPerBar) {
    const double bars = beat / beatsPerBar;
    return std::abs(bars - std::round(bars)) < 1e-9;
}

}  // namespace

int parsePitch(std::string_view name) {
    if (name.size() < 2) throw error("bad pitch", name);
    const int base = pitchClass(name[0]);
    if (base < 0) throw error("bad pitch letter", name);
    std::size_t i = 1;
    int accidental = 0;
    // Only a lowercase b is a flat, so it can't be confused with the note B. Signs add up: "##"
    // raises by two.
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) {
        accidental += name[i] == '#' ? 1 : -1;
    }
    int octave = 0;
    const auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    if (ec != std::errc{} || end != name.data() + name.size() || octave < 0 || octave > 9) {
        throw error("bad octave", name);
    }
    // Octave -1 starts at 0, hence the + 1: C#4 is 12 * 5 + 0 + 1 = 61. Accidentals don't change
    // the octave, so Cb4 is 59, just below C4.
    return 12 * (octave + 1) + base + accidental;
}

std::vector<Event> parseLine(std::string_view line, int beatsPerBar) {
    std::vector<Event> events;
    double beat = 0.0;
    forEachToken(line, [&](const Token& token, std::string_view text) {
        if (token.barLine) {
            if (!onBarBoundary(beat, beatsPerBar)) throw error("bar line inside a bar", text);
            return;
        }
        // A rest creates no event but still advances the beat below.
        if (token.pitches != "r") {
            Event event{beat, token.beats, {}};
            std::string_view rest = token.pitches;
            while (!rest.empty()) {
                const std::size_t plus = rest.find('+');
                event.pitches.push_back(parsePitch(rest.substr(0, plus)));
                rest = plus == std::string_view::npos ? std::string_view{} : rest.substr(plus + 1);
            }
            events.push_back(std::move(event));
        }
        beat += token.beats;
    });
    return events;
}

// Counts trailing rests, which leave no trace in parseLine()'s events. Pitch names are not checked
// here, only by parseLine().
double lineLength(std::string_view line, int beatsPerBar) {
    double beat = 0.0;
    forEachToken(line, [&](const Token& token, std::string_view text) {
        if (token.barLine && !onBarBoundary(beat, beatsPerBar)) throw error("bar line inside a bar", text);
        beat += token.beats;
    });
    return beat;
}

}  // namespace compose
