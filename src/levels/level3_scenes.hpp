#pragma once

namespace stage {
class Runtime;
}
namespace engine {
class AssetNeeds;
}

namespace levels {

// The scene clips of level 3's rooms, close-up panels and item icons, as data.
void registerLevel3Scenes(stage::Runtime& rt);
// What those clips address in their symbols and in the level.
void addLevel3SceneNeeds(engine::AssetNeeds& needs);

}  // namespace levels
