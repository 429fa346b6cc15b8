#pragma once
#include <cstdint>

#include "stage/clip.hpp"

namespace stage {

// A fingerprint of what the stage shows: every visible node that lies at
// least partly inside the view, with its placement, opacity and drawing.
// Two equal fingerprints draw the same picture, so the front end can skip a
// frame although something changed out of sight (an arrow pulsing in a
// panel parked below the stage, say).
std::uint64_t sceneSignature(const Clip& root, const Rect& view);

}  // namespace stage
