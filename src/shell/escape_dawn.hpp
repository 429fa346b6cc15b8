#pragma once
#include <memory>

#include "shell/paced_clip.hpp"

namespace shell {

// The escape screen's picture in motion: dawn rises through the open doors,
// the sun comes up with its rays, the player walks out towards it and the
// daylight spills over the hall's floor; then it rests.
class EscapeDawn : public PacedClip {
 public:
  static constexpr double kRiseMs = 7000;

  void init() override;
  std::optional<std::string> field(std::string_view name) const override;
  bool risen() const { return elapsedMs() >= kRiseMs; }
  // How far the dawn has come `ms` after it began, 0 (night) to 1.
  static double daylight(double ms);

 protected:
  double step(double ms) override;

 private:
  void placeWalker(double ms);

  std::shared_ptr<stage::Clip> dawnSky_, sun_, rays_, walker_, daylight_;
  double sunRestY_ = 0, walkerStartX_ = 0, walkerStartY_ = 0, walkerStartScale_ = 1;
};

}  // namespace shell
