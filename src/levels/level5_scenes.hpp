#pragma once

namespace stage {
class Runtime;
}
namespace engine {
class AssetNeeds;
}

namespace levels {

// The scene clips of level 5's rooms and close-up panels, as data.
void registerLevel5Scenes(stage::Runtime& rt);
// What those clips address in their symbols and in the level.
void addLevel5SceneNeeds(engine::AssetNeeds& needs);

}  // namespace levels
