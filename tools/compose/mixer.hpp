#pragma once

#include "loop_buffer.hpp"
#include "score.hpp"

namespace compose {

// Plays every line of the score on its instrument, adds echo and hall, and
// returns the finished stereo loop with its peak at `peakDbfs`.
LoopBuffer renderPiece(const Score& score, double peakDbfs);

// Largest absolute sample of either channel.
float peakOf(const LoopBuffer& buffer);

}  // namespace compose
