#pragma once
#include "engine/scene_design.hpp"

namespace levels {

// The scene clips of level 5's rooms and close-up panels, as data.
const engine::SceneTable& level5Scenes();

}  // namespace levels
