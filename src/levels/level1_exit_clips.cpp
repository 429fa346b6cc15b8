/*
 * Chains the way out through frame scripts and delays: the device's frame 2 leads to frame 3 after
 * 300 ms, and 500 ms later the view moves to the door, whose own frame 2 completes the level after
 * a last delay.
 */
#include "levels/level1_exit_clips.hpp"

#include "engine/completion_banner.hpp"
#include "engine/level_host.hpp"
#include "engine/view_stack_level.hpp"
#include "engine/view_stack_link.hpp"
#include "engine/view_stack_sounds.hpp"

namespace levels {

using namespace engine::view_stack;

void DoorDevice::init() {
  addFrameScript(2, [this] {
    if (ViewStack* level = viewStackOf(*this)) level->hideBackButton();
    runLater(*this, kTurnDelayMs, [this] { openTo(*this, 3); });
  });
  addFrameScript(3, [this] {
    runLater(*this, kDoorViewDelayMs, [this] {
      ViewStack* level = viewStackOf(*this);
      if (!level) return;
      // Set before the view changes, as the design's delayed opening of `finalDoor` in `zs18`
      // depends on this flag.
      level->flags().set("d33");
      level->showView("zs18");
    });
  });
}

void ExitDoor::init() {
  addFrameScript(2, [this] {
    ViewStack* level = viewStackOf(*this);
    if (!level) return;
    level->hideOptions();
    runLater(*this, engine::completion::kExitDelayMs, [level] { level->completeLevel(); });
  });
}

}  // namespace levels
