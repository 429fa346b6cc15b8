/*
 * Carries the exit forward by frame scripts that queue delayed steps. The door device goes from
 * frame 2 to frame 3 and then to view zs18; the exit door's frame 2 hides the options and later
 * completes the level.
 */
#include "level1/exit_clips.hpp"

#include "engine/completion_banner.hpp"
#include "engine/level_host.hpp"
#include "level1/level1.hpp"
#include "level1/level_link.hpp"
#include "level1/sounds.hpp"

namespace level1 {

void DoorDevice::init() {
  addFrameScript(2, [this] {
    if (Level1* level = levelOf(*this)) level->hideBackButton();
    runLater(*this, kTurnDelayMs, [this] { openTo(*this, 3); });
  });
  addFrameScript(3, [this] {
    runLater(*this, kDoorViewDelayMs, [this] {
      Level1* level = levelOf(*this);
      if (!level) return;
      // Set before the view is shown: Level1::enterView reads d33 on entering zs18 to queue
      // finalDoorFn.
      level->flags().set("d33");
      level->showView("zs18");
    });
  });
}

void ExitDoor::init() {
  addFrameScript(2, [this] {
    Level1* level = levelOf(*this);
    if (!level) return;
    if (auto* host = level->host())
      if (auto options = host->mainClip().find("options")) options->hide();
    runLater(*this, engine::completion::kExitDelayMs, [level] { level->completeLevel(); });
  });
}

}  // namespace level1
