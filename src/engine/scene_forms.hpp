#pragma once
// The common forms of scene clips, ready-made. A level's content uses them
// where a clip is exactly one form and writes its own rules where it mixes them.
#include <string>
#include <vector>

#include "engine/scene_design.hpp"

namespace engine {

// A one-way animation started by a use rule at frame 2: it blocks input while
// it plays and, on its second-to-last frame, unblocks and runs `atEnd` (which
// sets another clip to its after state); it stops on its last frame.
SceneDesign oneWayAnimation(int lastFrame, Actions atEnd);

// A stepped clip clicked once: the click on `zs1` records `flag` and shows
// frame 2, which holds `pickups` (a switch turned on for good holds none);
// rebuilt with the flag set, it shows frame 2.
SceneDesign steppedClip(const std::string& flag, std::vector<std::string> pickups = {});

// The same step taken once `before` has come to rest on its last rule's
// frame (a used animation at its end): the click on `zs1` records `flag`,
// takes `also` and shows the frame after, which holds `pickups`; rebuilt with
// the flag set, the clip goes on from its rest to that frame.
SceneDesign thenStepped(SceneDesign before, const std::string& flag, Actions also = {},
                        std::vector<std::string> pickups = {});

// A result holder: frame 2 once `flag` is set (by a puzzle, a use rule or
// another clip), and frame 2 holds `pickups`, if any.
SceneDesign resultHolder(const std::string& flag, std::vector<std::string> pickups = {});

// A hotspot holder whose use plays it from frame 2 to rest on `lastFrame`,
// which holds `pickups`; rebuilt once `used` is set, it shows that frame at
// once. With a `freeFrame`, the room is blocked from frame 2 until it.
SceneDesign usedAnimation(const std::string& hotspot, const std::string& used, int lastFrame, int freeFrame = 0,
                          std::vector<std::string> pickups = {});

// An item-state clip of a close-up: a click on `zs1` shows frame 2, which sets
// the item icon's state clip (`stateClip`, in the strip) to frame 2 and may
// hold pick-ups.
SceneDesign examine(const std::string& stateClip, std::vector<std::string> pickups = {});

// A press animation: played from frame 2, it comes back to rest on frame 1
// from its last frame.
SceneDesign pressAnimation(int lastFrame);

}  // namespace engine
