#pragma once

namespace stage {
class Runtime;
}

namespace shell {

// Binds every level class (`level1`..`level5`) and the classes of its clips
// and puzzles to their symbols, so that the level host can make a level by name.
void registerLevelClasses(stage::Runtime& rt);

}  // namespace shell
