#include "engine/registry.hpp"

#include "engine/level_banner.hpp"
#include "engine/scene_clip.hpp"
#include "stage/runtime.hpp"

namespace engine {

void registerScene(stage::Runtime& rt, const std::string& symbol, const SceneDesign& design) {
  rt.registerClass(symbol, [&design] { return std::make_shared<SceneClip>(design); });
}

void registerScenes(stage::Runtime& rt, const SceneTable& scenes) {
  for (const auto& s : scenes) registerScene(rt, s.symbol, s.design);
}

void registerLevelClass(stage::Runtime& rt, const std::string& symbol,
                        std::function<std::shared_ptr<stage::Clip>()> make, void (*parts)(stage::Runtime&)) {
  registerEngineClasses(rt);
  // The runtime owns this factory, so it outlives neither the runtime nor
  // the registrations it makes (a map's insertions leave it where it is).
  rt.registerClass(symbol, [&rt, make = std::move(make), parts, registered = false]() mutable {
    if (!registered) {
      registered = true;
      parts(rt);
    }
    return make();
  });
}

void registerEngineClasses(stage::Runtime& rt) {
  rt.registerClass(std::string(LevelBanner::kSymbol), [] { return std::make_shared<LevelBanner>(); });
}

}  // namespace engine
