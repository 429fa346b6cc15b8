#pragma once
#include <memory>
#include <vector>

#include "shell/paced_clip.hpp"

namespace shell {

// The escape screen's picture in motion: dawn rises through the open doors,
// the sun comes up with its rays, the player walks out towards it and the
// daylight spills over the hall's floor. Once the sun is up only the dust
// in the light keeps drifting, at a slow pace.
class EscapeDawn : public PacedClip {
 public:
  static constexpr double kRiseMs = 7000;
  static constexpr double kRiseStepMs = 1000.0 / 30;
  static constexpr double kDustStepMs = 125;

  void init() override;
  std::optional<std::string> field(std::string_view name) const override;
  bool risen() const { return elapsedMs() >= kRiseMs; }

 protected:
  double step(double ms) override;

 private:
  struct Mote {
    std::shared_ptr<stage::Clip> clip;
    double x, y, alpha;
  };
  void placeWalker(double ms);
  void driftDust(double ms, double light);

  std::shared_ptr<stage::Clip> dawnSky_, sun_, rays_, walker_, daylight_;
  double sunRestY_ = 0, walkerStartX_ = 0, walkerStartY_ = 0, walkerStartScale_ = 1;
  std::vector<Mote> motes_;
};

}  // namespace shell
