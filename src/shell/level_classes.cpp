#include "shell/level_classes.hpp"

#include "level1/register_level1.hpp"
#include "stage/runtime.hpp"

// Each level unit offers one registration function.
// LEVEL REGISTRATIONS: declarations
namespace levels { void registerLevel2(stage::Runtime& rt); }
namespace levels { std::vector<stage::AssetNeed> level2AssetNeeds(); }
namespace shell {

void registerLevelClasses([[maybe_unused]] stage::Runtime& rt) {
  // LEVEL REGISTRATIONS: calls
  level1::registerLevel1Classes(rt);
  levels::registerLevel2(rt);
}

std::vector<stage::AssetNeed> levelAssetNeeds() {
  std::vector<stage::AssetNeed> needs = level1::level1AssetNeeds();
  // LEVEL ASSET NEEDS: more levels append theirs here
  for (auto& n : levels::level2AssetNeeds()) needs.push_back(std::move(n));
  return needs;
}

}  // namespace shell
