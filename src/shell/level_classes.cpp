#include "shell/level_classes.hpp"

#include "stage/runtime.hpp"

// Each level unit offers one registration function.
// LEVEL REGISTRATIONS: declarations
namespace level1 { void registerLevel1Classes(stage::Runtime& rt); }
namespace levels { void registerLevel2(stage::Runtime& rt); }
namespace shell {

void registerLevelClasses([[maybe_unused]] stage::Runtime& rt) {
  // LEVEL REGISTRATIONS: calls
  level1::registerLevel1Classes(rt);
  levels::registerLevel2(rt);
}

}  // namespace shell
