#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "decoded.hpp"

namespace compose {

// An effect name as the game asks for it, and where.
struct NameUse {
    std::string name;
    std::string where;  // FILE:LINE
};

// The effect names in a C++ source: every string literal among the
// arguments of a call of `effect(...)` or `pieceSound(...)`, the calls that
// play an effect by name (`effect(*this, opens ? "zoom_in" : "select")`
// names two).
std::vector<NameUse> effectNamesInCode(std::string_view source, const std::string& file);

// The effect names in a clip file: its `sound FRAME EFFECT` lines.
std::vector<NameUse> effectNamesInClips(std::string_view clips, const std::string& file);

// Every effect name that the game's code under `root`/src and its clips
// under `root`/assets/clips use is one the effects' list in `soundFolder`
// (effects.json) names: a misspelt name would play nothing and say nothing.
void checkEffectNames(const std::filesystem::path& root, const std::filesystem::path& soundFolder, Tally& tally);

}  // namespace compose
