#pragma once

namespace stage {
class Runtime;
}
namespace engine {
class AssetNeeds;
}

namespace puzzles {

// zpr1 to zpr3 (rows of switches, number wheels and arrow dials), zpr4 and
// zpr5 (pictures cut into nine and sixteen tiles).
void registerLevel5Puzzles(stage::Runtime& rt);
// What they address in their symbols and in the level.
void addLevel5PuzzleNeeds(engine::AssetNeeds& needs);

}  // namespace puzzles
