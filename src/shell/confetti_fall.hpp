#pragma once
#include <memory>
#include <vector>

#include "shell/paced_clip.hpp"

namespace shell {

// Confetti that rains down once over the escape screen and comes to rest
// where the clip library lays each piece on the floor; then nothing moves.
class ConfettiFall : public PacedClip {
 public:
  void init() override;
  std::optional<std::string> field(std::string_view name) const override;
  bool landed() const { return landed_; }

 protected:
  double step(double ms) override;

 private:
  struct Piece {
    std::shared_ptr<stage::Clip> clip;
    double x, y, rotation;  // at rest
    double delay, duration, fromY, sway, swayMs, turns;
  };
  std::vector<Piece> pieces_;
  bool landed_ = false;
};

}  // namespace shell
