/*
 * Builds scene designs as plain data: nothing runs here, and a SceneClip acts on the rules when it
 * enters their frames. Forms that remember a result pair a flag with a jump, so a rebuilt clip
 * moves to its after state at once. steppedClip is thenStepped over a single bare frame, so both
 * share one click-and-jump step.
 */
#include "engine/scene_forms.hpp"

#include <utility>

namespace engine {

SceneDesign oneWayAnimation(int lastFrame, Actions atEnd) {
  // Unblocking goes ahead of the caller's steps. With lastFrame 20, input is blocked at frame 2
  // and freed at 19.
  atEnd.insert(atEnd.begin(), blocker(false));
  return {{
      {.frame = 1},
      {.frame = 2, .stop = false, .actions = {blocker(true)}},
      {.frame = lastFrame - 1, .stop = false, .actions = std::move(atEnd)},
      {.frame = lastFrame},
  }};
}

SceneDesign steppedClip(const std::string& flag, std::vector<std::string> pickups) {
  return thenStepped({{{.frame = 1}}}, flag, {}, std::move(pickups));
}

SceneDesign thenStepped(SceneDesign before, const std::string& flag, Actions also, std::vector<std::string> pickups) {
  // `before` needs at least one frame. This reference must not be used after the push_back below,
  // which may reallocate the frames.
  FrameRule& rest = before.frames.back();
  const int next = rest.frame + 1;
  also.insert(also.begin(), setFlag(flag));
  also.push_back(show(self(), next));
  rest.triggers.push_back({.then = std::move(also)});
  rest.jumps.push_back({.when = {flagSet(flag)}, .frame = next});
  before.frames.push_back({.frame = next, .pickups = std::move(pickups)});
  return before;
}

SceneDesign resultHolder(const std::string& flag, std::vector<std::string> pickups) {
  return {{
      {.frame = 1, .jumps = {{.when = {flagSet(flag)}, .frame = 2}}},
      {.frame = 2, .pickups = std::move(pickups)},
  }};
}

SceneDesign usedAnimation(const std::string& hotspot, const std::string& used, int lastFrame, int freeFrame,
                          std::vector<std::string> pickups) {
  SceneDesign d{{{.frame = 1, .hotspots = {hotspot}, .jumps = {{.when = {flagSet(used)}, .frame = lastFrame}}}}};
  // Without a freeFrame the blocker is never raised, as no rule would lower it.
  if (freeFrame > 0) {
    d.frames.push_back({.frame = 2, .stop = false, .actions = {blocker(true)}});
    d.frames.push_back({.frame = freeFrame, .stop = false, .actions = {blocker(false)}});
  }
  d.frames.push_back({.frame = lastFrame, .pickups = std::move(pickups)});
  return d;
}

SceneDesign examine(const std::string& stateClip, std::vector<std::string> pickups) {
  return {{
      {.frame = 1, .triggers = {{.then = {show(self(), 2)}}}},
      {.frame = 2, .actions = {show(inStrip(stateClip), 2)}, .pickups = std::move(pickups)},
  }};
}

SceneDesign pressAnimation(int lastFrame) {
  return {{
      {.frame = 1},
      {.frame = 2, .stop = false},
      {.frame = lastFrame, .actions = {show(self(), 1)}},
  }};
}

}  // namespace engine
