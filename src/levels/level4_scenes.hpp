#pragma once

namespace stage {
class Runtime;
}
namespace engine {
class AssetNeeds;
}

namespace levels {

// The scene clips of level 4's three rooms and close-up panels, as data.
void registerLevel4Scenes(stage::Runtime& rt);
// What those clips address in their symbols and in the level.
void addLevel4SceneNeeds(engine::AssetNeeds& needs);

}  // namespace levels
