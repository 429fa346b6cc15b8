#pragma once

namespace stage {
class Runtime;
}

namespace puzzles {

// zoo1 and zoo2 (tile boards), zoo3 (linked dial rows), zoo4 (sliding tokens).
void registerLevel2Puzzles(stage::Runtime& rt);

}  // namespace puzzles
