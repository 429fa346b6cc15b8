/*
 * Turns a SceneDesign into a working clip: init attaches a script to each described frame, and
 * enter carries out that frame's rule whenever it is reached. Entry clears the tap progress, runs
 * the actions, wires the children and then tries the jumps, in that order. The handlers look the
 * level up again at each tap and hold the clip weakly, so a late tap on a removed clip does
 * nothing. Progress within a frame lives in counts_ and positions_, while lasting results live in
 * the level's flags.
 */
#include "engine/scene_clip.hpp"

#include "engine/level.hpp"
#include "engine/names.hpp"

namespace engine {

namespace {

void makeTappable(stage::Clip& c) {
  c.setMouseEnabled(true);
  c.setHandCursor(true);
}

}  // namespace

void SceneClip::init() {
  // The scripts and the handlers wired later refer to the rules in place, so the design must
  // outlive the clip and its frame list must not change.
  for (const auto& rule : design_.frames) addFrameScript(rule.frame, [this, &rule] { enter(rule); });
}

void SceneClip::enter(const FrameRule& rule) {
  if (rule.stop) stop();
  counts_.clear();
  positions_.clear();
  // A clip is linked into its room (and the room into the level) before its
  // frames start, so a clip outside any level is a stray one with nothing to wire.
  Level* level = levelOf(*this);
  if (!level) return;
  level->run(rule.actions, this);
  // Wiring on would apply this rule to the children of a different frame.
  if (currentFrame() != rule.frame) return;  // a step moved the clip on
  std::weak_ptr<stage::Clip> me = weak_from_this();

  for (const auto& name : rule.pickups) {
    auto c = child(name);
    if (!c) continue;
    makeTappable(*c);
    c->on(stage::EventType::Press, "addstoragefunction", [me](stage::PointerEvent& e) {
      auto self = me.lock();
      if (!self || !e.currentTarget) return;
      if (Level* l = levelOf(*self)) l->addstoragefunction(*e.currentTarget);
    });
    // "thing3" gives 3 and is hidden if the Th flag 3 is set. A pick-up with another form of name
    // gives 0 and is not hidden here.
    int n = numberAfter(name, "thing");
    if (n && level->flags().isSet(LevelFlags::Family::Th, n)) c->hide();
  }

  for (const auto& name : rule.hotspots) {
    auto c = child(name);
    int m = numberAfter(name, "hitstobj");
    if (!c || m == 0) continue;
    makeTappable(*c);
    c->on(stage::EventType::Press, "hitobject", [me, m](stage::PointerEvent&) {
      auto self = me.lock();
      if (!self) return;
      if (Level* l = levelOf(*self)) l->hitobject(m);
    });
  }

  for (const auto& t : rule.triggers) {
    auto c = child(t.child);
    if (!c) continue;
    makeTappable(*c);
    c->on(stage::EventType::Click, "step", [me, &t](stage::PointerEvent&) {
      auto self = me.lock();
      if (!self) return;
      Level* l = levelOf(*self);
      // The conditions are tested at the click, not at entry, so flags changed while the frame is
      // shown count.
      if (l && l->holds(t.when, self.get())) l->run(t.then, self.get());
    });
  }

  for (std::size_t i = 0; i < rule.counters.size(); ++i) {
    auto c = child(rule.counters[i].child);
    if (!c) continue;
    makeTappable(*c);
    c->on(stage::EventType::Click, "count", [this, me, &rule, i](stage::PointerEvent&) {
      // The lock only proves that the clip still exists, which makes the bare `this` usable.
      if (me.lock()) countTap(rule, i);
    });
  }

  for (std::size_t i = 0; i < rule.sequences.size(); ++i) {
    const auto& seq = rule.sequences[i];
    for (std::size_t p = 0; p < seq.pieces.size(); ++p) {
      auto c = child(seq.pieces[p]);
      if (!c) continue;
      makeTappable(*c);
      // Pieces are numbered from 1 to match the entries of `order`.
      int piece = static_cast<int>(p) + 1;
      c->on(stage::EventType::Click, "sequence", [this, me, &rule, i, piece](stage::PointerEvent&) {
        if (me.lock()) sequenceTap(rule, i, piece);
      });
    }
  }

  for (const auto& j : rule.jumps) {
    // A deferred jump does not end the loop, so later jumps are still tried now. By the time it
    // runs the clip may have left the frame, hence the second look at currentFrame().
    if (j.nextTick) {
      level->later(0, [me, &rule, &j] {
        auto self = me.lock();
        Level* l = self ? levelOf(*self) : nullptr;
        if (!l || self->currentFrame() != rule.frame || !l->holds(j.when, self.get())) return;
        j.play ? self->gotoAndPlay(j.frame) : self->gotoAndStop(j.frame);
      });
      continue;
    }
    // The first immediate jump whose conditions hold wins, and the rest are dropped because the
    // clip has left this frame's rule.
    if (!level->holds(j.when, this)) continue;
    j.play ? gotoAndPlay(j.frame) : gotoAndStop(j.frame);
    break;
  }
}

void SceneClip::countTap(const FrameRule& rule, std::size_t index) {
  // A child can stay on stage across frames with its old handler, so taps meant for another
  // frame's rule are ignored.
  if (currentFrame() != rule.frame) return;
  const TapCounter& counter = rule.counters[index];
  Level* level = levelOf(*this);
  if (!level || level->flags().isSet(counter.doneFlag)) return;
  if (auto c = child(counter.child)) c->gotoAndPlay(counter.playFrom);
  // Equality makes `then` run once per entry: with taps = 5 the fifth click runs it, and a sixth
  // only plays the child and counts to 6.
  if (++counts_[index] == counter.taps) level->run(counter.then, this);
}

void SceneClip::sequenceTap(const FrameRule& rule, std::size_t index, int piece) {
  if (currentFrame() != rule.frame) return;
  const TapSequence& seq = rule.sequences[index];
  Level* level = levelOf(*this);
  if (!level || level->flags().isSet(seq.doneFlag)) return;
  auto tapped = child(seq.pieces[static_cast<std::size_t>(piece - 1)]);
  if (tapped) tapped->gotoAndPlay(2);
  int& pos = positions_[index];
  // The position stays at the end of `order` after completion, so the bound is checked before the
  // lookup.
  if (pos < static_cast<int>(seq.order.size()) && seq.order[static_cast<std::size_t>(pos)] == piece) {
    ++pos;
    if (tapped) tapped->setGlow(kIconGlow);
  } else {
    // A wrong piece is not taken as a new first one. With order 1, 2, 3, the taps 1, 1 leave the
    // position at 0, and piece 1 must be tapped once more.
    pos = 0;
    for (const auto& name : seq.pieces)
      if (auto c = child(name)) c->setGlow(std::nullopt);
  }
  if (pos == static_cast<int>(seq.order.size())) level->run(seq.then, this);
}

int SceneClip::tapsCounted(std::size_t counter) const {
  auto it = counts_.find(counter);
  return it == counts_.end() ? 0 : it->second;
}

int SceneClip::sequencePosition(std::size_t sequence) const {
  auto it = positions_.find(sequence);
  return it == positions_.end() ? 0 : it->second;
}

// Exposes the first counter and the first sequence as text; both read "0" before any tap.
std::optional<std::string> SceneClip::field(std::string_view name) const {
  if (name == "count") return std::to_string(tapsCounted());
  if (name == "kk") return std::to_string(sequencePosition());
  return std::nullopt;
}

}  // namespace engine
