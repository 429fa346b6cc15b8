#pragma once

namespace stage {
class Runtime;
}
namespace engine {
class AssetNeeds;
}

namespace puzzles {

// zp1 (four symbol tiles), zp2 (five sun and moon shutters) and zp3 (three
// pointer dials): the dial rows of level 4.
void registerLevel4Puzzles(stage::Runtime& rt);
// What they address in their symbols and in the level.
void addLevel4PuzzleNeeds(engine::AssetNeeds& needs);

}  // namespace puzzles
