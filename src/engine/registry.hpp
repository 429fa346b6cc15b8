#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/level_design.hpp"
#include "engine/scene_design.hpp"

namespace stage {
class Clip;
class Runtime;
}  // namespace stage

namespace engine {

// Binds a scene-clip symbol to the behaviour its design describes. The design is
// level content with the lifetime of the program.
void registerScene(stage::Runtime& rt, const std::string& symbol, const SceneDesign& design);
// Every scene of a level's table.
void registerScenes(stage::Runtime& rt, const SceneTable& scenes);

// The engine's own classes (the level-complete banner), shared by all levels.
void registerEngineClasses(stage::Runtime& rt);

// Registers a level's class, made by `make`, and the engine's. The classes
// that only the level's own clips use (its scenes and puzzles, registered by
// `parts`) are registered, and the level's design built, in the class's
// one-time set-up: when the level is first made, or earlier if a front end
// asks the runtime to prepare the class. Building those tables is most of
// what registering every level costs, and the game starts on the menu.
void registerLevelClass(stage::Runtime& rt, const std::string& symbol, const LevelDesign& (*design)(),
                        std::function<std::shared_ptr<stage::Clip>()> make, void (*parts)(stage::Runtime&));

}  // namespace engine
