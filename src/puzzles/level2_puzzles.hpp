#pragma once

namespace stage {
class Runtime;
}
namespace engine {
class AssetNeeds;
}

namespace puzzles {

// zoo1 and zoo2 (tile boards), zoo3 (linked dial rows), zoo4 (sliding tokens).
void registerLevel2Puzzles(stage::Runtime& rt);
// What they address in their symbols and in the level.
void addLevel2PuzzleNeeds(engine::AssetNeeds& needs);

}  // namespace puzzles
