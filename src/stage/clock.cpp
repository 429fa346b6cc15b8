/*
 * Runs timers in virtual time. The queue is ordered by due time and then by scheduling sequence,
 * and a second map leads from timer id to queue key so that a handle can cancel its timer; both
 * maps change together. advanceTo takes the front entry, moves now_ up to it and runs its task,
 * which may itself schedule or cancel.
 */
#include "stage/clock.hpp"

#include <algorithm>

namespace stage {

TimerId Clock::schedule(Micros delay, Micros interval, Task task) {
  std::uint64_t id = nextId_++;
  Key key{now_ + std::max<Micros>(0, delay), nextSeq_++};
  queue_.emplace(key, Entry{id, interval, std::move(task)});
  byId_.emplace(id, key);
  return TimerId{id};
}

TimerId Clock::setTimeout(double ms, Task task) { return schedule(msToMicros(ms), 0, std::move(task)); }

TimerId Clock::setInterval(double ms, Task task) {
  // A zero interval would spin forever at one instant.
  Micros interval = std::max<Micros>(1000, msToMicros(ms));
  return schedule(interval, interval, std::move(task));
}

void Clock::cancel(TimerId id) {
  auto it = byId_.find(id.value);
  if (it == byId_.end()) return;
  queue_.erase(it->second);
  byId_.erase(it);
}

bool Clock::pending(TimerId id) const { return byId_.count(id.value) != 0; }

Micros Clock::nextDue() const { return queue_.empty() ? -1 : queue_.begin()->first.first; }

Micros Clock::nextDueExcept(TimerId skip) const {
  for (const auto& [key, entry] : queue_)
    if (entry.id != skip.value) return key.first;
  return -1;
}

void Clock::advanceTo(Micros target, const std::function<void(Micros)>& beforeEach) {
  while (!queue_.empty() && queue_.begin()->first.first <= target) {
    // Taking the entry out first leaves the task free to change the queue; a zero-delay timer it
    // adds still runs in this call.
    auto node = queue_.extract(queue_.begin());
    Micros due = node.key().first;
    Entry entry = std::move(node.mapped());
    now_ = std::max(now_, due);
    if (entry.interval > 0) {
      // Re-arm before running, so the task may cancel its own interval.
      Key key{due + entry.interval, nextSeq_++};
      byId_[entry.id] = key;
      // A copy, since the queue takes over the entry and cancelling it would destroy the running
      // task.
      auto task = entry.task;
      queue_.emplace(key, std::move(entry));
      if (beforeEach) beforeEach(due);
      task();
    } else {
      byId_.erase(entry.id);
      if (beforeEach) beforeEach(due);
      entry.task();
    }
  }
  now_ = std::max(now_, target);
}

}  // namespace stage
