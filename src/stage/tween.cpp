/*
 * Moves clip properties by computing each value from the clock rather than adding steps, so
 * updates may come at any instant without drift. A tween started by to() sets a clock timer that
 * leads to finish(), which writes the end values and runs the completion; update() fills in the
 * values between. Pulses share the list but have no timer. Clips are held weakly, so a tween does
 * not keep its clip alive.
 */
#include "stage/tween.hpp"

#include <algorithm>
#include <cmath>

#include "stage/clip.hpp"

namespace stage {
namespace {

enum Prop { X, Y, ScaleX, ScaleY, Alpha };

double read(const Clip& c, int p) {
  switch (p) {
    case X: return c.x();
    case Y: return c.y();
    case ScaleX: return c.scaleX();
    case ScaleY: return c.scaleY();
    default: return c.alpha();
  }
}

void write(Clip& c, int p, double v) {
  switch (p) {
    case X: c.setX(v); break;
    case Y: c.setY(v); break;
    case ScaleX: c.setScaleX(v); break;
    case ScaleY: c.setScaleY(v); break;
    default: c.setAlpha(v); break;
  }
}

}  // namespace

double eased(Ease e, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (e) {
    case Ease::Linear: return t;
    case Ease::QuadOut: return 1 - (1 - t) * (1 - t);
    // Two parabolas that meet at the middle: 0.25 gives 0.125, 0.75 gives 0.875.
    case Ease::QuadInOut: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::SineInOut: return 0.5 - 0.5 * std::cos(M_PI * t);
  }
  return t;
}

void Tweener::to(const std::shared_ptr<Clip>& clip, double seconds, TweenTo target,
                 std::function<void()> onComplete, Ease ease) {
  if (!clip) return;
  // Older tweens write their values for this instant first, so the start values read below
  // continue from where the clip should be now, not from the last update.
  update(clock_.now());
  Tween tw;
  tw.id = nextId_++;
  tw.clip = clip;
  tw.start = clock_.now();
  tw.duration = std::max<Micros>(0, msToMicros(seconds * 1000.0));
  tw.ease = ease;
  tw.onComplete = std::move(onComplete);
  auto add = [&](int p, std::optional<double> v) {
    if (v) tw.channels.push_back({p, read(*clip, p), *v});
  };
  add(X, target.x);
  add(Y, target.y);
  // Width and height are reached by scaling, as setting them does.
  if (target.width) {
    // w / sx is the width at scale 1: a clip 50 wide at scale 0.5 is 100, so a target of 200 gives
    // scale 2. A negative scale keeps its sign. A width or scale near zero would spoil the
    // division, so the width target is then ignored.
    double w = clip->width(), sx = clip->scaleX();
    if (w > 1e-9 && std::abs(sx) > 1e-12) target.scaleX = *target.width / (w / sx);
  }
  if (target.height) {
    double h = clip->height(), sy = clip->scaleY();
    if (h > 1e-9 && std::abs(sy) > 1e-12) target.scaleY = *target.height / (h / sy);
  }
  add(ScaleX, target.scaleX);
  add(ScaleY, target.scaleY);
  add(Alpha, target.alpha);
  // Take the properties over from older tweens of this clip; one left with
  // nothing to move is dropped without its completion, as it never finishes.
  std::erase_if(tweens_, [&](Tween& old) {
    if (old.pulse || old.clip.lock() != clip) return false;
    std::erase_if(old.channels, [&](const Channel& ch) {
      return std::any_of(tw.channels.begin(), tw.channels.end(), [&](const Channel& n) { return n.prop == ch.prop; });
    });
    if (!old.channels.empty()) return false;
    clock_.cancel(old.timer);
    return true;
  });
  // The timer holds the id, not a pointer, because tweens move within the vector as it grows or
  // shrinks.
  std::uint64_t id = tw.id;
  tw.timer = clock_.setTimeout(static_cast<double>(tw.duration) / 1000.0, [this, id] { finish(id); });
  tweens_.push_back(std::move(tw));
}

void Tweener::pulse(const std::shared_ptr<Clip>& clip, double peak, double half, double pause) {
  if (!clip) return;
  Tween tw;
  tw.id = nextId_++;
  tw.clip = clip;
  tw.start = clock_.now();
  tw.pulse = true;
  tw.base = clip->scaleX();
  tw.peak = peak;
  tw.half = msToMicros(half * 1000);
  tw.pause = msToMicros(pause * 1000);
  tw.duration = 0;
  tw.ease = Ease::SineInOut;
  tweens_.push_back(std::move(tw));
}

void Tweener::killTweensOf(const Clip* clip) {
  std::vector<TimerId> timers;
  std::erase_if(tweens_, [&](Tween& t) {
    auto c = t.clip.lock();
    // Tweens whose clip is gone are swept out too. Completions of killed tweens do not run.
    if (c.get() != clip && c) return false;
    timers.push_back(t.timer);
    return true;
  });
  for (auto id : timers) clock_.cancel(id);
}

bool Tweener::isTweening(const Clip* clip) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.clip.lock().get() == clip; });
}

void Tweener::apply(Tween& t, Micros now) {
  auto clip = t.clip.lock();
  if (!clip) return;
  if (t.pulse) {
    Micros cycle = 2 * t.half + t.pause;
    if (cycle <= 0) return;
    Micros in = (now - t.start) % cycle;
    // Half a sine wave, then rest. With half 0.5 s and pause 1 s the cycle is 2 s: k is 0.71 at
    // 0.25 s, 1 at 0.5 s, and 0 from 1 s to 2 s.
    double k = in < 2 * t.half ? std::sin(M_PI * static_cast<double>(in) / static_cast<double>(2 * t.half)) : 0.0;
    double s = t.base + (t.peak - t.base) * k;
    clip->setScaleX(s);
    clip->setScaleY(s);
    return;
  }
  double f = t.duration == 0 ? 1.0 : static_cast<double>(now - t.start) / static_cast<double>(t.duration);
  double e = eased(t.ease, f);
  for (auto& ch : t.channels) write(*clip, ch.prop, ch.from + (ch.to - ch.from) * e);
}

void Tweener::update(Micros t) {
  std::erase_if(tweens_, [](const Tween& tw) { return tw.clip.expired(); });
  // A tween past its end holds its end values until its timer removes it; a pulse has no end to
  // stop at.
  for (auto& tw : tweens_) apply(tw, std::min(t, tw.pulse ? t : tw.start + tw.duration));
}

void Tweener::finish(std::uint64_t id) {
  auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; });
  if (it == tweens_.end()) return;
  apply(*it, it->start + it->duration);
  // The completion is moved out and the tween erased before the call, since the callback may start
  // or kill tweens and so invalidate the iterator.
  auto done = std::move(it->onComplete);
  tweens_.erase(it);
  if (done) done();
}

bool Tweener::anyShown(const Rect& view) const {
  for (const auto& t : tweens_)
    if (auto c = t.clip.lock(); c && c->onStage() && c->stageBounds().intersects(view)) return true;
  return false;
}

}  // namespace stage
