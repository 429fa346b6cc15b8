#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/scene_design.hpp"
#include "stage/clip.hpp"

namespace engine {

// A clip of a room or a panel whose frames are the states of one object. It
// does what its SceneDesign says at each entry of a frame: wires its pick-ups,
// hotspots and triggers to the level, and restores its state from the flags.
class SceneClip : public stage::Clip {
 public:
  explicit SceneClip(const SceneDesign& design) : design_(design) {}
  void init() override;

  // Progress of the frame's tap counters and sequences since it was entered.
  int tapsCounted(std::size_t counter = 0) const;
  int sequencePosition(std::size_t sequence = 0) const;

  std::optional<std::string> field(std::string_view name) const override;

 private:
  void enter(const FrameRule& rule);
  void countTap(const FrameRule& rule, std::size_t index);
  void sequenceTap(const FrameRule& rule, std::size_t index, int piece);

  const SceneDesign& design_;
  std::map<std::size_t, int> counts_;     // by counter of the current frame
  std::map<std::size_t, int> positions_;  // by sequence of the current frame
};

}  // namespace engine
