#pragma once
#include "engine/scene_design.hpp"

namespace levels {

// The scene clips of level 2's rooms and close-up panels, as data.
const engine::SceneTable& level2Scenes();

}  // namespace levels
