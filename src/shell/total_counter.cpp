/*
 * Counts a number up in the clip named txt while the field holding the total is hidden, then swaps
 * the two and fades a glow on the field. countTo() stores the run and starts the steps; step()
 * works from the elapsed time alone and returns -1 once the glow is out.
 */
#include "shell/total_counter.hpp"

#include <cmath>
#include <utility>

#include "engine/hint_lantern.hpp"
#include "shell/easing.hpp"

namespace shell {

void TotalCounter::init() {
  digits_ = find("txt");
  hide();
}

void TotalCounter::countTo(std::shared_ptr<stage::Clip> shownField, std::int64_t total, Format format,
                           double delayMs) {
  field_ = std::move(shownField);
  total_ = total;
  format_ = std::move(format);
  delayMs_ = delayMs;
  // Returns before anything is hidden, so a missing clip or a total below one leaves the field as
  // it was.
  if (!field_ || !digits_ || total_ <= 0) return;
  field_->hide();
  show();
  startSteps();
}

double TotalCounter::step(double ms) {
  using namespace easing;
  const double t = progress(ms, delayMs_, delayMs_ + kCountMs);
  if (t < 1) {
    // Fast at first, slowing into the total, so its last digits can be read
    // as they arrive.
    const auto shown = static_cast<std::int64_t>(std::floor(static_cast<double>(total_) * cubicOut(t)));
    digits_->setText(format_(shown));
    return frameStepMs();
  }
  // Lands once, as land() makes the counter invisible. With a delay of 500 the count ends at 1900
  // ms and the glow at 2350.
  if (visible()) land();
  const double glow = 1 - progress(ms, delayMs_ + kCountMs, delayMs_ + kCountMs + kGlowMs);
  if (glow <= 0) {
    field_->setGlow(std::nullopt);
    return -1;
  }
  stage::Glow g;
  g.color = engine::kHintGlow.color;  // the lamp light of the house palette
  g.alpha = glow;
  g.blurX = g.blurY = 10;
  g.strength = 2;
  field_->setGlow(g);
  return frameStepMs();
}

void TotalCounter::land() {
  hide();
  field_->show();
}

std::optional<std::string> TotalCounter::field(std::string_view name) const {
  if (name == "counting") return counting() ? "true" : "false";
  return PacedClip::field(name);
}

}  // namespace shell
