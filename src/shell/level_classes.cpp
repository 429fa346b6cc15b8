#include "shell/level_classes.hpp"

#include "stage/runtime.hpp"

// Each level unit offers one registration function.
// LEVEL REGISTRATIONS: declarations
namespace shell {

void registerLevelClasses([[maybe_unused]] stage::Runtime& rt) {
  // LEVEL REGISTRATIONS: calls
}

}  // namespace shell
