#pragma once
// The hint lantern of the level host: a press makes the next useful thing of
// the running level glow for a while (or, pressed again for the same step,
// where that step's clue is drawn), then the flame dims and relights slowly.
// It only looks: it never taps, never sets a flag, never moves the game on.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/hint_table.hpp"
#include "stage/clip.hpp"
#include "stage/clock.hpp"

namespace stage {
class Runtime;
}

namespace engine {

// The lantern's light: the house glow of the selection, in lamp light.
inline const stage::Glow kHintGlow{{255, 217, 138, 255}, 1.0, 7, 7, 5, 5, false, false};

class HintLantern : public stage::Clip {
 public:
  static constexpr double kGlowMs = 3000;
  static constexpr double kRestMs = 20000;
  static constexpr double kRestingFlameAlpha = 0.15;
  using BookFor = std::function<const hints::Book*(int level)>;

  explicit HintLantern(BookFor books) : books_(std::move(books)) {}

  void init() override;
  void press();
  // hint: the path a `tap` takes to what glows now ("none" when nothing
  // glows); aim: what that is, "way" (a tap on the way to the step),
  // "target", "clue" or "puzzle" (pieces to arrange there); ready: the flame
  // is lit; step: the table row pointed at last.
  std::optional<std::string> field(std::string_view name) const override;

 private:
  void light(const stage::Clip& level, const std::vector<std::string>& paths);
  void putOut();
  void markOutOfView(const stage::Rect& target);
  void rest();

  BookFor books_;
  bool ready_ = true;
  std::string hint_ = "none";
  std::string aim_ = "none";
  std::weak_ptr<stage::Clip> level_;  // the level the last pointing was for
  int lastStep_ = -1;
  bool lastClue_ = false;
  bool lastAtTarget_ = false;
  std::vector<std::weak_ptr<stage::Clip>> glowing_;
  stage::TimerId glowTimer_, restTimer_;
};

void registerHintLantern(stage::Runtime& rt, HintLantern::BookFor books);

}  // namespace engine
