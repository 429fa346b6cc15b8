/*
 * Each press runs through press(): it reads the running level through ClipState, lets
 * hints::choose pick what to point at, lights that, then rests. The last step, and whether its
 * target or clue was reached, is remembered between presses so that repeated presses can alternate
 * the two. The glow and the rest have separate timers, so the light goes out long before the
 * lantern can be pressed again. Both callbacks hold the lantern weakly and do nothing once it is
 * gone.
 */
#include "engine/hint_lantern.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/hint_choice.hpp"
#include "engine/level_host.hpp"
#include "stage/runtime.hpp"

namespace engine {

namespace {

// The running level as the lantern reads it: its fields and its clips.
class ClipState final : public hints::LevelState {
 public:
  // Keeps only a reference, so it must not outlive the clip; press() uses it while its own pointer
  // holds the level.
  explicit ClipState(const stage::Clip& level) : level_(level) {}
  std::optional<std::string> field(const std::string& name) const override { return level_.field(name); }
  std::optional<int> frame(const std::string& path) const override {
    auto c = level_.find(path);
    return c ? std::optional(c->currentFrame()) : std::nullopt;
  }
  std::optional<double> y(const std::string& path) const override {
    auto c = level_.find(path);
    return c ? std::optional(c->y()) : std::nullopt;
  }
  bool visible(const std::string& path) const override {
    auto c = level_.find(path);
    return c && c->visible();
  }

 private:
  const stage::Clip& level_;
};

// Whether a clip draws anything a glow could outline; a bare hit area does not.
bool drawsPicture(const stage::Clip& c) {
  // The clip's own visibility is not tested here, only that of its children, so a hidden child
  // with a picture does not count.
  if (std::holds_alternative<stage::GraphicContent>(c.content())) return true;
  const auto& kids = c.children();
  return std::any_of(kids.begin(), kids.end(), [](const auto& k) { return k->visible() && drawsPicture(*k); });
}

}  // namespace

void HintLantern::init() {
  setHandCursor(true);
  // The overlays are drawn over the room, so they must not take the taps meant for the hotspot
  // beneath them.
  for (const char* overlay : {"halo", "arrow"})
    if (auto c = child(overlay)) {
      c->hide();
      c->setMouseEnabled(false);
      c->setMouseChildren(false);
    }
  on(stage::EventType::Press, "hint", [this](stage::PointerEvent& e) {
    // Only the lantern itself takes the press, not the light it casts.
    if (e.target.get() == child("halo").get() || e.target.get() == child("arrow").get()) return;
    press();
  });
}

// Every early return comes before rest(), so a press that finds nothing to show leaves the lantern
// lit and ready.
void HintLantern::press() {
  if (!ready_) return;
  auto* host = hostOf(*this);
  auto level = host ? host->bgClip() : nullptr;
  const hints::Book* book = level ? books_(host->lev()) : nullptr;
  if (!book) return;
  ClipState state(*level);
  if (book->busy && book->busy(state)) return;
  // Row numbers only mean something within one level object. A new object, even of the same level,
  // starts the memory afresh.
  if (level_.lock() != level) {
    level_ = level;
    lastStep_ = -1;
    lastClue_ = false;
    lastAtTarget_ = false;
  }
  auto row = hints::nextStep(*book, state);
  // The same step again, once its target has been shown: its clue this time,
  // on along the way to it while the clue is not reached yet, then the
  // target again.
  bool towardsClue = lastAtTarget_ != lastClue_;
  // After the target (atTarget true, clue false) the flags differ: clue next. On the way to the
  // clue (false, true) they still differ: keep on. At the clue (true, true) or on the way to the
  // target (false, false) they are equal: target. A changed row starts with its target.
  bool clue = row && *row == lastStep_ && towardsClue && book->steps[static_cast<std::size_t>(*row)].clue;
  auto pointing = hints::choose(*book, state, clue);
  if (!pointing) return;
  lastStep_ = pointing->step;
  lastClue_ = pointing->clue;
  lastAtTarget_ = pointing->atTarget;
  // Must come before light() and the two fields below: it cancels the glow timer, empties glowing_
  // and sets hint_ and aim_ to "none", which would undo the new pointing.
  putOut();
  light(*level, pointing->glows);
  hint_ = "@level/" + pointing->path;
  bool pieces = book->steps[static_cast<std::size_t>(pointing->step)].kind == hints::Kind::Puzzle;
  aim_ = !pointing->atTarget ? "way" : pointing->clue ? "clue" : pieces ? "puzzle" : "target";
  runtime().sound().effect("select");
  rest();
}

void HintLantern::light(const stage::Clip& level, const std::vector<std::string>& paths) {
  bool haloUsed = false;
  for (const auto& path : paths) {
    auto target = level.find(path);
    if (!target) continue;
    stage::Rect b = target->stageBounds();
    const auto& f = runtime().format();
    if (!b.intersects({0, 0, f.width, f.height})) {
      markOutOfView(b);
      continue;
    }
    // There is only one halo, so a second bare area in the same pointing gets the plain glow
    // instead.
    if (drawsPicture(*target) || haloUsed) {
      target->setGlow(kHintGlow);
      glowing_.push_back(target);
      continue;
    }
    // A bare area (a zoom area, a doorway): a ring of light shows it.
    if (auto halo = child("halo")) {
      haloUsed = true;
      // The bounds are in stage coordinates but the halo is the lantern's child, so its centre is
      // converted to the lantern's own space.
      auto centre = stageToLocal({b.x + b.w / 2, b.y + b.h / 2});
      halo->setPosition(centre.x, centre.y);
      // An area 76 wide gives scale 1; the added 24 makes the ring larger than the area even when
      // that is tiny.
      halo->setScaleX((b.w + 24) / 100);
      halo->setScaleY((b.h + 24) / 100);
      halo->show();
    }
  }
  glowTimer_ = runtime().clock().setTimeout(kGlowMs, [weak = weak_from_this()] {
    if (auto self = std::static_pointer_cast<HintLantern>(weak.lock())) self->putOut();
  });
}

void HintLantern::markOutOfView(const stage::Rect& b) {
  auto arrow = child("arrow");
  if (!arrow) return;
  const auto& f = runtime().format();
  constexpr double kInset = 48;
  double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
  // The nearest point to the target that is still 48 inside the stage edge. With a stage 800 wide
  // and a target centred at x 900, the arrow stands at 752. std::clamp needs the stage to be at
  // least 96 in each direction.
  double ex = std::clamp(cx, kInset, f.width - kInset), ey = std::clamp(cy, kInset, f.height - kInset);
  auto at = stageToLocal({ex, ey});
  arrow->setPosition(at.x, at.y);
  // The angle runs from the arrow to the real centre, in degrees: a target straight to the right
  // gives 0.
  arrow->setRotation(std::atan2(cy - ey, cx - ex) * 180 / std::numbers::pi);
  arrow->show();
}

void HintLantern::putOut() {
  runtime().clock().cancel(glowTimer_);
  glowTimer_ = {};
  // A glow is removed only if it is still the lantern's own; a clip that was given another glow
  // meanwhile keeps it.
  for (auto& weak : glowing_)
    if (auto c = weak.lock(); c && c->glow() == kHintGlow) c->setGlow(std::nullopt);
  glowing_.clear();
  for (const char* overlay : {"halo", "arrow"})
    if (auto c = child(overlay)) c->hide();
  hint_ = "none";
  aim_ = "none";
}

void HintLantern::rest() {
  ready_ = false;
  gotoAndStop(2);
  if (auto flame = child("flame")) {
    flame->setAlpha(kRestingFlameAlpha);
    // The tween counts in seconds and the timer below in milliseconds, so the flame is back to
    // full just as the lantern becomes ready.
    runtime().tweens().to(flame, kRestMs / 1000, {.alpha = 1}, {}, stage::Ease::Linear);
  }
  restTimer_ = runtime().clock().setTimeout(kRestMs, [weak = weak_from_this()] {
    auto self = std::static_pointer_cast<HintLantern>(weak.lock());
    if (!self) return;
    self->ready_ = true;
    self->gotoAndStop(1);
  });
}

std::optional<std::string> HintLantern::field(std::string_view name) const {
  if (name == "hint") return hint_;
  if (name == "aim") return aim_;
  if (name == "ready") return ready_ ? "true" : "false";
  if (name == "step") return std::to_string(lastStep_);
  return Clip::field(name);
}

void registerHintLantern(stage::Runtime& rt, HintLantern::BookFor books) {
  rt.registerClass("hint_lantern", [books = std::move(books)] { return std::make_shared<HintLantern>(books); });
}

}  // namespace engine
