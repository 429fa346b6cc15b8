#pragma once
#include <string_view>

#include "engine/completion_banner.hpp"
#include "stage/clip.hpp"

namespace engine {

// The level-complete banner `levelCompleted`. Its text field `txt` is a label:
// one turn of the event loop after it appears it asks the shell's label slot
// 18 for the "level completed" text of the chosen language.
class LevelBanner : public stage::Clip {
 public:
  static constexpr std::string_view kSymbol = "engine_level_banner";
  static constexpr int kLabelSlot = completion::kLabelSlot;
  void init() override;
};

}  // namespace engine
