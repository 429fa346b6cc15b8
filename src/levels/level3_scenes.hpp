#pragma once
#include "engine/scene_design.hpp"

namespace levels {

// The scene clips of level 3's rooms, close-up panels and item icons, as data.
const engine::SceneTable& level3Scenes();

}  // namespace levels
