#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "decoded.hpp"

namespace compose {

// The names in an effects' list (effects.json).
std::set<std::string> listedEffects(const std::filesystem::path& list);

// Checks the sound effects in `folder` (beside the music, bgSound.ogg, there):
// each decodes, starts at once, ends in silence, does not clip, all are one
// loudness under the music's, effects.json names exactly them, and the set
// stays small.
void checkEffects(const std::filesystem::path& folder, Tally& tally);

}  // namespace compose
