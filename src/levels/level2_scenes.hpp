#pragma once

namespace stage {
class Runtime;
}

namespace levels {

// The scene clips of level 2's rooms and close-up panels, as data.
void registerLevel2Scenes(stage::Runtime& rt);

}  // namespace levels
