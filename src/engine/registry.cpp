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

void registerLevelClass(stage::Runtime& rt, const std::string& symbol, const LevelDesign& (*design)(),
                        std::function<std::shared_ptr<stage::Clip>()> make, void (*parts)(stage::Runtime&)) {
  registerEngineClasses(rt);
  // The set-up registers the classes only the level's own clips use and
  // builds the level's design (made on first use): both are most of what
  // making the level costs, and a front end may run them ahead, while the
  // player looks at the menu.
  rt.registerClass(symbol, std::move(make), [&rt, design, parts] {
    parts(rt);
    (void)design();
  });
}

void registerEngineClasses(stage::Runtime& rt) {
  rt.registerClass(std::string(LevelBanner::kSymbol), [] { return std::make_shared<LevelBanner>(); });
}

}  // namespace engine
