#pragma once
#include <memory>
#include <string_view>

namespace stage {
class Clip;
class Runtime;
}  // namespace stage

// The level-complete banner of every level: it slides in from above, stays,
// and slides out before the level's end screen.
namespace engine::completion {

inline constexpr double kHoldMs = 1800;  // from the start of the slide in
inline constexpr double kOutMs = 1000;   // from the start of the slide out to the end screen
// Between the exit opening and the banner, the score and the unlock.
inline constexpr double kExitDelayMs = 400;
// The shell's label slot and key of the banner's "level completed" text.
inline constexpr int kLabelSlot = 18;
inline constexpr std::string_view kLabelKey = "IDS_TR_LEVEL_COMPLETED=";

void slideIn(stage::Runtime& rt, const std::shared_ptr<stage::Clip>& banner);
void slideOut(stage::Runtime& rt, const std::shared_ptr<stage::Clip>& banner);

}  // namespace engine::completion
