#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "shell/paced_clip.hpp"

namespace shell {

// The digits of a total on the score screen climbing from zero to it. The
// total's own text field holds the whole value from the start, so whatever
// reads it sees the total at once; it is hidden while this counter, laid
// over it in the same style, counts, and comes back with a warm glow that
// fades as the count lands.
class TotalCounter : public PacedClip {
 public:
  using Format = std::function<std::string(std::int64_t)>;
  static constexpr double kCountMs = 1400;
  static constexpr double kGlowMs = 450;

  void init() override;
  // Counts up to `total` after `delayMs`; a total of zero has nothing to
  // count and shows at once.
  void countTo(std::shared_ptr<stage::Clip> shownField, std::int64_t total, Format format, double delayMs);
  std::optional<std::string> field(std::string_view name) const override;
  bool counting() const { return visible(); }

 protected:
  double step(double ms) override;

 private:
  void land();

  std::shared_ptr<stage::Clip> field_;
  std::shared_ptr<stage::Clip> digits_;
  std::int64_t total_ = 0;
  Format format_;
  double delayMs_ = 0;
};

}  // namespace shell
