#include "shell/level_classes.hpp"

#include "levels/level1.hpp"
#include "levels/level1.hpp"
#include "stage/runtime.hpp"

// Each level unit offers one registration function and what it addresses in
// the clip library.
namespace levels { void registerLevel1(stage::Runtime& rt); std::vector<stage::AssetNeed> level1AssetNeeds(); }
namespace levels { void registerLevel2(stage::Runtime& rt); std::vector<stage::AssetNeed> level2AssetNeeds(); }
namespace levels { void registerLevel3(stage::Runtime& rt); std::vector<stage::AssetNeed> level3AssetNeeds(); }
namespace levels { void registerLevel4(stage::Runtime& rt); std::vector<stage::AssetNeed> level4AssetNeeds(); }
namespace levels { void registerLevel5(stage::Runtime& rt); std::vector<stage::AssetNeed> level5AssetNeeds(); }

namespace shell {

void registerLevelClasses([[maybe_unused]] stage::Runtime& rt) {
  levels::registerLevel1(rt);
  levels::registerLevel2(rt);
  levels::registerLevel3(rt);
  levels::registerLevel4(rt);
  levels::registerLevel5(rt);
}

std::vector<stage::AssetNeed> levelAssetNeeds() {
  std::vector<stage::AssetNeed> needs = levels::level1AssetNeeds();
  for (auto& n : levels::level2AssetNeeds()) needs.push_back(std::move(n));
  for (auto& n : levels::level3AssetNeeds()) needs.push_back(std::move(n));
  for (auto& n : levels::level4AssetNeeds()) needs.push_back(std::move(n));
  for (auto& n : levels::level5AssetNeeds()) needs.push_back(std::move(n));
  return needs;
}

}  // namespace shell
