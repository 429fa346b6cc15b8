#pragma once

namespace stage {
class Runtime;
}
namespace engine {
class AssetNeeds;
}

namespace puzzles {

// zos1, zos3, zos4 (dial rows), zos2 (the harbour tiles), zos5 (the buttons).
void registerLevel3Puzzles(stage::Runtime& rt);
// What they address in their symbols and in the level.
void addLevel3PuzzleNeeds(engine::AssetNeeds& needs);

}  // namespace puzzles
