#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "stage/clock.hpp"
#include "stage/geometry.hpp"

namespace stage {

class Clip;

// Target values of a tween; unset properties are left alone.
struct TweenTo {
  std::optional<double> x, y, scaleX, scaleY, width, height, alpha;
};

enum class Ease { Linear, QuadOut, QuadInOut, SineInOut };
// Where an eased motion stands at `t` of its way (0 to 1, clamped), 0 to 1.
double eased(Ease e, double t);

// Property tweens on the virtual clock. A tween's values are a function of
// time, so they can be brought up to any instant; its completion is a clock
// event, so it runs in due order with timers and input.
class Tweener {
 public:
  explicit Tweener(Clock& clock) : clock_(clock) {}

  // A new tween of a property takes that property over from older tweens of
  // the same clip. Width and height tween the scale that gives them.
  void to(const std::shared_ptr<Clip>& clip, double seconds, TweenTo target,
          std::function<void()> onComplete = {}, Ease ease = Ease::QuadOut);
  // Endless pulse: scale up to `peak` in `half` seconds and back, then rest
  // `pause` seconds, for good (until killed).
  void pulse(const std::shared_ptr<Clip>& clip, double peak, double half, double pause);
  void killTweensOf(const Clip* clip);
  bool isTweening(const Clip* clip) const;

  // Brings every tween to time `t`.
  void update(Micros t);
  bool active() const { return !tweens_.empty(); }
  // A tween moves something a player can see: its clip is shown and within
  // `view` (stage units). A pulse of the arrows of a panel parked outside
  // the screen changes no picture.
  bool anyShown(const Rect& view) const;
  std::size_t count() const { return tweens_.size(); }

 private:
  struct Channel {
    int prop;  // index into the property list
    double from, to;
  };
  struct Tween {
    std::uint64_t id;
    std::weak_ptr<Clip> clip;
    Micros start, duration;
    Ease ease;
    std::vector<Channel> channels;
    std::function<void()> onComplete;
    // Pulse only
    bool pulse = false;
    double peak = 1, base = 1;
    Micros half = 0, pause = 0;
    TimerId timer;
  };
  void finish(std::uint64_t id);
  void apply(Tween& t, Micros now);

  Clock& clock_;
  std::uint64_t nextId_ = 1;
  std::vector<Tween> tweens_;
};

}  // namespace stage
