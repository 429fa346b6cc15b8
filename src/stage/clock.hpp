#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace stage {

using Micros = std::int64_t;
constexpr Micros msToMicros(double ms) { return static_cast<Micros>(ms * 1000.0 + (ms >= 0 ? 0.5 : -0.5)); }

// Handle of a timer. 0 never names a timer, so a default handle is "no timer".
struct TimerId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const TimerId&) const = default;
};

// One virtual clock for the whole game. Nothing reads the wall clock: the
// front end decides how far time moves, so a headless run with the same inputs
// replays exactly. Events due at the same instant run in the order they were
// scheduled, one at a time, and each sees what the previous one did.
class Clock {
 public:
  using Task = std::function<void()>;

  Micros now() const { return now_; }
  double nowMs() const { return static_cast<double>(now_) / 1000.0; }

  TimerId setTimeout(double ms, Task task);
  TimerId setInterval(double ms, Task task);
  void cancel(TimerId id);
  bool pending(TimerId id) const;

  // Runs every event due up to and including `target`, then sets now to it.
  // `beforeEach` runs right before each event with that event's time (the
  // stage uses it to bring tweens and timelines up to that instant).
  void advanceTo(Micros target, const std::function<void(Micros)>& beforeEach = {});
  // Time of the next pending event, or -1.
  Micros nextDue() const;
  // The same, leaving one timer out of account.
  Micros nextDueExcept(TimerId skip) const;
  std::size_t pendingCount() const { return queue_.size(); }

 private:
  struct Entry {
    std::uint64_t id;
    Micros interval;  // 0 for a one-shot timer
    Task task;
  };
  using Key = std::pair<Micros, std::uint64_t>;  // (due, sequence)
  TimerId schedule(Micros delay, Micros interval, Task task);

  Micros now_ = 0;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextSeq_ = 1;
  std::map<Key, Entry> queue_;
  std::map<std::uint64_t, Key> byId_;
};

}  // namespace stage
