#pragma once
#include <string>

#include "engine/scene_design.hpp"

namespace stage {
class Runtime;
}

namespace engine {

// Binds a scene-clip symbol to the behaviour its design describes. The design is
// level content with the lifetime of the program.
void registerScene(stage::Runtime& rt, const std::string& symbol, const SceneDesign& design);

// The engine's own classes (the level-complete banner), shared by all levels.
void registerEngineClasses(stage::Runtime& rt);

}  // namespace engine
