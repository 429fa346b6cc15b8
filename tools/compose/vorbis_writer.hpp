#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "loop_buffer.hpp"

namespace compose {

using Tags = std::vector<std::pair<std::string, std::string>>;

// Encodes the buffer as Ogg Vorbis (variable bit rate, `quality` from -0.1 to
// 1). Writes next to `path` first and renames at the end, so a failed run
// never leaves a truncated file that a build would take as up to date.
// Throws std::runtime_error on failure.
void writeOggVorbis(const std::filesystem::path& path, const LoopBuffer& audio, float quality,
                    const Tags& tags);

}  // namespace compose
