#pragma once

#include <vector>

#include "notation.hpp"

namespace compose {

struct Score {
    int bpm = 0;
    int beatsPerBar = 0;
    int bars = 0;
    std::vector<Event> pad;     // sustained chords
    std::vector<Event> melody;  // celesta
    std::vector<Event> bass;    // plucked bass on the roots
    std::vector<Event> chime;   // a distant bell now and then

    int beats() const { return bars * beatsPerBar; }
};

// "Night Gallery": the museum's background loop. Every line spans the whole
// piece exactly, so the loop length is a whole number of bars.
Score nightGallery();

}  // namespace compose
