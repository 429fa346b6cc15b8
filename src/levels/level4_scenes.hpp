#pragma once
#include "engine/scene_design.hpp"

namespace levels {

// The scene clips of level 4's three rooms and close-up panels, as data.
const engine::SceneTable& level4Scenes();

}  // namespace levels
