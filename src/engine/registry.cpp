#include "engine/registry.hpp"

#include "engine/level_banner.hpp"
#include "engine/scene_clip.hpp"
#include "stage/runtime.hpp"

namespace engine {

void registerScene(stage::Runtime& rt, const std::string& symbol, const SceneDesign& design) {
  rt.registerClass(symbol, [&design] { return std::make_shared<SceneClip>(design); });
}

void registerEngineClasses(stage::Runtime& rt) {
  rt.registerClass(std::string(LevelBanner::kSymbol), [] { return std::make_shared<LevelBanner>(); });
}

}  // namespace engine
