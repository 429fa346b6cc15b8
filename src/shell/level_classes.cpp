#include "shell/level_classes.hpp"

#include "engine/hint_lantern.hpp"
#include "level1/level1_hints.hpp"
#include "level1/register_level1.hpp"
#include "levels/level_hints.hpp"
#include "stage/runtime.hpp"

// Each level unit offers one registration function and what it addresses in
// the clip library.
namespace levels { void registerLevel2(stage::Runtime& rt); std::vector<stage::AssetNeed> level2AssetNeeds(); }
namespace levels { void registerLevel3(stage::Runtime& rt); std::vector<stage::AssetNeed> level3AssetNeeds(); }
namespace levels { void registerLevel4(stage::Runtime& rt); std::vector<stage::AssetNeed> level4AssetNeeds(); }
namespace levels { void registerLevel5(stage::Runtime& rt); std::vector<stage::AssetNeed> level5AssetNeeds(); }

namespace shell {

void registerLevelClasses([[maybe_unused]] stage::Runtime& rt) {
  level1::registerLevel1Classes(rt);
  levels::registerLevel2(rt);
  levels::registerLevel3(rt);
  levels::registerLevel4(rt);
  levels::registerLevel5(rt);
  engine::registerHintLantern(rt, [](int level) -> const engine::hints::Book* {
    switch (level) {
      case 1: return &level1::level1Hints();
      case 2: return &levels::level2Hints();
      case 3: return &levels::level3Hints();
      case 4: return &levels::level4Hints();
      case 5: return &levels::level5Hints();
      default: return nullptr;
    }
  });
}

std::vector<stage::AssetNeed> levelAssetNeeds() {
  std::vector<stage::AssetNeed> needs = level1::level1AssetNeeds();
  for (auto& n : levels::level2AssetNeeds()) needs.push_back(std::move(n));
  for (auto& n : levels::level3AssetNeeds()) needs.push_back(std::move(n));
  for (auto& n : levels::level4AssetNeeds()) needs.push_back(std::move(n));
  for (auto& n : levels::level5AssetNeeds()) needs.push_back(std::move(n));
  return needs;
}

}  // namespace shell
