/*
 * Plays a level from its design. Without views, init() hangs a script on every room frame;
 * entering a room wires its controls, and startGame() sets up the strip and icons once. The
 * design's conditions and actions are then interpreted by holds() and run(), which work on the
 * flags, the strip and clips found through resolve(). field() reports the same state as text, and
 * the hint lantern reads it there. A level with views hands init() and field() to its ViewStack
 * instead.
 */
#include "engine/level.hpp"

#include <algorithm>
#include <utility>

#include "engine/level_host.hpp"
#include "engine/names.hpp"
#include "engine/view_stack_level.hpp"
#include "stage/automation.hpp"
#include "stage/runtime.hpp"

namespace engine {

namespace {

std::string boolText(bool b) { return b ? "true" : "false"; }

// The operations of the main room are plain, the side room's end in "k", and
// the rooms after it count on from there: "pbackfun", "pbackfunk", "pbackfunk1".
std::string roomOperation(std::string_view op, std::size_t room) {
  std::string name(op);
  if (room >= 1) name += "k";
  if (room >= 2) name += std::to_string(room - 1);
  return name;
}

}  // namespace

// The search starts at the clip itself, then climbs its parents; null means the clip is not inside
// a level. The const_cast lets callers holding a const clip still act on the level.
Level* levelOf(const stage::Clip& c) {
  for (const stage::Clip* p = &c; p; p = p->parent())
    if (auto* level = dynamic_cast<Level*>(const_cast<stage::Clip*>(p))) return level;
  return nullptr;
}

// home_ has one extra entry so that slot numbers, which start at 1, index it directly. The view
// stack is made in the body because it is given the level itself, whose other members are set up
// by then.
Level::Level(const LevelDesign& design)
    : design_(design),
      flags_(design.views ? LevelFlags(view_stack::withOwnFlags(design.views->flagNames))
                          : LevelFlags(design.counterStarts)),
      strip_(design.itemCount, design.strip.slots),
      home_(static_cast<std::size_t>(design.strip.slots) + 1),
      zooms_(design.rooms.size()) {
  if (design.views) views_ = std::make_unique<view_stack::ViewStack>(*this, *design.views);
}

// Defined where ViewStack is a complete type, which deleting views_ requires.
Level::~Level() = default;

LevelHost* Level::host() const { return hostOf(*this); }

// If the level is gone when the timer fires, fn is dropped unrun, so fn may use a captured `this`.
stage::TimerId Level::later(double ms, std::function<void()> fn) {
  return runtime().clock().setTimeout(ms, [alive = weak_from_this(), fn = std::move(fn)] {
    // Held while the step runs: a step that changes screen drops the level.
    if (auto keep = alive.lock()) fn();
  });
}

// Rooms start at frame 2: frame 2 is room 0, frame 3 is room 1. Frame 1 and frames past the last
// room give -1, which callers must check before indexing.
int Level::roomIndex() const {
  int f = currentFrame() - 2;
  return f >= 0 && f < static_cast<int>(design_.rooms.size()) ? f : -1;
}

// ---------------------------------------------------------------- rooms

void Level::init() {
  if (views_) {
    views_->init();
    return;
  }
  // Frame 1 passes by itself; each room frame wires its controls at every entry.
  for (std::size_t r = 0; r < design_.rooms.size(); ++r)
    addFrameScript(static_cast<int>(r) + 2, [this, r] { enterRoom(r); });
}

void Level::wireZoomAreas(std::size_t r) {
  const RoomDesign& room = design_.rooms[r];
  for (std::size_t k = 1; k <= room.zoomFactors.size(); ++k) {
    auto area = child("hit" + std::to_string(k));
    if (!area) continue;
    area->setMouseEnabled(true);
    area->setMouseChildren(true);
    area->setHandCursor(true);
    // The area's number is read from the pressed clip's name, so the name must keep the form "hit"
    // and a number; otherwise the press does nothing.
    area->on(stage::EventType::Press, roomOperation("phitfun", r), [this, r](stage::PointerEvent& e) {
      int n = e.currentTarget ? numberAfter(e.currentTarget->name(), "hit") : 0;
      if (n != 0) zoomIn(r, n);
    });
  }
  setAreasShown(room, true);
}

// Hides every area, or shows those whose hiding rule does not hold now. The rules are read at each
// call, so a changed flag takes effect the next time this runs.
void Level::setAreasShown(const RoomDesign& room, bool shown) {
  for (std::size_t k = 1; k <= room.zoomFactors.size(); ++k) {
    auto area = child("hit" + std::to_string(k));
    if (!area) continue;
    bool offered = true;
    // The rule is tested with no asking clip, so Self and Parent references in it resolve to
    // nothing. An empty rule counts as holding and hides the area.
    if (auto rule = room.areaHiddenWhen.find(static_cast<int>(k)); rule != room.areaHiddenWhen.end())
      offered = !holds(rule->second, nullptr);
    area->setVisible(shown && offered);
  }
}

// Runs at every entry to room r, so whatever must happen once per level belongs in startGame()
// after its gamestart_ test. The strip arrows are wired with the main room only.
void Level::enterRoom(std::size_t r) {
  if (r == 0) {
    auto next = child("next_inv"), prev = child("prev_inv");
    if (next) next->on(stage::EventType::Press, "movenext_inv", [this](stage::PointerEvent&) { movenext_inv(); });
    if (prev) prev->on(stage::EventType::Press, "moveprev_inv", [this](stage::PointerEvent&) { moveprev_inv(); });
  }
  // Only the mark is cleared; the number of the last area stays, so readers must test `zoomed`
  // first.
  zooms_[r].zoomed = false;
  // Without this the timeline would play on into the next room's frame.
  stop();
  const RoomDesign& room = design_.rooms[r];
  // Queued as a step of its own, so the back button and the areas are wired before it runs.
  if (room.setUpOnEntry) later(0, [this] { startGame(); });
  if (auto back = child(room.backButton)) {
    if (r == 0) back->hide();  // the unzoomed main room has none
    back->on(stage::EventType::Press, roomOperation("pbackfun", r), [this, r](stage::PointerEvent&) { backFrom(r); });
  }
  wireZoomAreas(r);
}

void Level::showShellChild(std::string_view name, bool shown) {
  auto* h = host();
  if (!h) return;
  if (auto c = h->mainClip().find(name)) c->setVisible(shown);
}

// The part above the gamestart_ test runs at each call: the blocker goes and the room's scale is
// recorded again. The rest runs once, so coming back to the room neither empties the strip nor
// restarts the level timer.
void Level::startGame() {
  showBlocker(false);
  if (auto pic = room()) {
    sx_ = pic->scaleX();
    sy_ = pic->scaleY();
  }
  showShellChild("ophide", false);
  if (gamestart_) return;

  if (auto s = child("stop_mc")) s->hide();
  if (auto* h = host()) h->startLevelTimer(design_.number);
  for (auto name : {"nhit", "phit"})
    if (auto b = child(name)) b->show();
  for (auto name : {"prev_inv", "next_inv"})
    if (auto a = child(name)) a->setAlpha(0.58);
  gamestart_ = true;
  dummy_ = 0;
  strip_ = InventoryStrip(design_.itemCount, design_.strip.slots);
  // The slots' starting positions are taken here, before any paging, as the home positions
  // reported as xpos and ypos. Slots without a clip keep the default.
  for (int i = 1; i <= design_.strip.slots; ++i)
    if (auto s = slotClip(i)) home_[static_cast<std::size_t>(i)] = {s->x(), s->y()};
  for (int id = 1; id <= design_.itemCount; ++id) {
    auto ic = icon(id);
    if (!ic) continue;
    ic->setHandCursor(true);
    ic->setTabEnabled(false);
    ic->on(stage::EventType::Press, "selectfun", [this, id](stage::PointerEvent&) { selectfun(id); });
  }
}

// ---------------------------------------------------------------- content

std::shared_ptr<stage::Clip> Level::stepRoom() const { return stepRoom_ ? stepRoom_->lock() : room(); }

// Gives null when the starting clip is missing, and callers treat that as nothing to do. Room goes
// through stepRoom(), so a delayed step finds the room it was asked in. The casts drop const
// because conditions, which are const, and actions, which change clips, share this lookup.
std::shared_ptr<stage::Clip> Level::resolve(const ClipRef& ref, stage::Clip* self) const {
  std::shared_ptr<stage::Clip> base;
  switch (ref.scope) {
    case Scope::Level: base = std::const_pointer_cast<stage::Clip>(shared_from_this()); break;
    case Scope::Room: base = stepRoom(); break;
    case Scope::Strip: base = strip(); break;
    case Scope::Self: base = self ? self->shared_from_this() : nullptr; break;
    case Scope::Parent:
      base = self && self->parent() ? std::const_pointer_cast<stage::Clip>(self->parent()->shared_from_this()) : nullptr;
      break;
  }
  if (!base) return nullptr;
  return ref.path.empty() ? base : base->find(ref.path);
}

// The static_assert in the last branch makes a new kind of condition fail to compile until it is
// handled here.
bool Level::holds(const Condition& condition, stage::Clip* self) const {
  return std::visit(
      [&](const auto& c) -> bool {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, FlagSet>) return flags_.isSet(c.flag);
        else if constexpr (std::is_same_v<T, FlagClear>) return !flags_.isSet(c.flag);
        else if constexpr (std::is_same_v<T, RoomIs>) return roomLabel() == c.label;
        else if constexpr (std::is_same_v<T, CountIs>) return flags_.value(c.counter) == c.value;
        else {
          static_assert(std::is_same_v<T, FrameIs>);
          auto clip = resolve(c.clip, self);
          // A clip that cannot be found makes the condition false, whatever frame was asked for.
          return clip && clip->currentFrame() == c.frame;
        }
      },
      condition);
}

// An empty list holds, so content without conditions applies at once.
bool Level::holds(const Conditions& conditions, stage::Clip* self) const {
  for (const auto& c : conditions)
    if (!holds(c, self)) return false;
  return true;
}

void Level::run(const Actions& actions, stage::Clip* self) {
  // A step may rebuild the clip that asked for it; keep it alive meanwhile.
  auto keep = self ? self->shared_from_this() : nullptr;
  // Steps run in order and see each other's effects: a flag set by one step already counts for an
  // OnlyIf after it. After only schedules its steps, so those that follow it in the list do not
  // wait.
  for (const auto& a : actions) run(a, self);
}

void Level::run(const Action& action, stage::Clip* self) {
  std::visit(
      [&](const auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, SetFlag>) {
          flags_.set(s.flag, s.on);
        } else if constexpr (std::is_same_v<T, GotoFrame>) {
          if (auto c = resolve(s.clip, self)) s.play ? c->gotoAndPlay(s.frame) : c->gotoAndStop(s.frame);
        } else if constexpr (std::is_same_v<T, NextFrame>) {
          if (auto c = resolve(s.clip, self)) {
            // Stays on the last frame instead of running past it: a clip of 4 frames on frame 4 is
            // sent to 4 again.
            int next = std::min(c->currentFrame() + 1, c->totalFrames());
            s.play ? c->gotoAndPlay(next) : c->gotoAndStop(next);
          }
        } else if constexpr (std::is_same_v<T, Count>) {
          flags_.setValue(s.counter, flags_.value(s.counter) + s.by);
        } else if constexpr (std::is_same_v<T, SetCount>) {
          flags_.setValue(s.counter, s.value);
        } else if constexpr (std::is_same_v<T, ShowCount>) {
          // Frames count from 1, so a counter of 0 or below shows frame 1, the same as a counter
          // of 1.
          if (auto c = resolve(s.clip, self)) c->gotoAndStop(std::max(1, flags_.value(s.counter)));
        } else if constexpr (std::is_same_v<T, SetShown>) {
          if (auto c = resolve(s.clip, self)) c->setVisible(s.shown);
        } else if constexpr (std::is_same_v<T, SetAlpha>) {
          if (auto c = resolve(s.clip, self)) c->setAlpha(s.alpha);
        } else if constexpr (std::is_same_v<T, ShowBlocker>) {
          showBlocker(s.shown);
        } else if constexpr (std::is_same_v<T, HideLevelButton>) {
          if (auto c = child(s.name)) c->hide();
        } else if constexpr (std::is_same_v<T, RemoveItem>) {
          // Item ids start at 1, which leaves 0 free to mean freeobject() here.
          s.item == 0 ? freeobject() : removeFromStrip(s.item);
        } else if constexpr (std::is_same_v<T, AskInterstitial>) {
          askInterstitial();
        } else if constexpr (std::is_same_v<T, CallLevel>) {
          switch (s.op) {
            case LevelOp::ZoomOutSide: pbackfunkctionk1(); break;
            case LevelOp::ReachExit: reachExit(); break;
            case LevelOp::FreeFun1: freefun1(); break;
            case LevelOp::FreeFun2: freefun2(); break;
          }
        } else if constexpr (std::is_same_v<T, Rezoom>) {
          rezoom(s.number);
        } else if constexpr (std::is_same_v<T, OnlyIf>) {
          // Tested when the step is reached, not when the list starts; inside an After that means
          // when the timer fires.
          if (holds(s.when, self)) run(s.then, self);
        } else {
          static_assert(std::is_same_v<T, After>);
          // The clip that asked, or its room, may be gone when the timer
          // fires: its steps on clips are then skipped, while flags, removals
          // and adverts still happen, and the rebuilt room restores from the
          // flags. A step never lands on a namesake in another room.
          std::weak_ptr<stage::Clip> who = self ? self->weak_from_this() : std::weak_ptr<stage::Clip>{};
          // Taken now, not when the timer fires. Within a delayed step stepRoom() gives that
          // step's own room, so an After nested in another keeps the room of the first.
          std::weak_ptr<stage::Clip> where = stepRoom();
          later(s.ms, [this, who, where, then = s.then] {
            // The room is swapped in for these steps only and the former value put back after
            // them. If the room is gone, stepRoom_ still has a value whose lock() is null, so Room
            // references find nothing instead of falling back to the current room.
            auto outerRoom = std::exchange(stepRoom_, where);
            run(then, who.lock().get());
            stepRoom_ = outerRoom;
          });
        }
      },
      action.step);
}

void Level::showBlocker(bool shown) {
  if (auto b = child("panel_stop_mc")) b->setVisible(shown);
}

void Level::effect(const std::string& name) { runtime().sound().effect(name); }

void Level::askInterstitial() {
  if (auto* h = host()) h->interAdFun();
}

// ---------------------------------------------------------------- fields

std::optional<std::string> Level::field(std::string_view name) const {
  // The order of the lookups matters: a level with views answers everything through its stack, and
  // otherwise a flag or counter comes before a built-in field of the same name.
  if (views_) return views_->field(name);
  if (auto f = flags_.text(name)) return f;
  auto num = [](double v) { return stage::formatNumber(v); };
  if (name == "gamestart") return boolText(gamestart_);
  if (name == "sx") return sx_ ? num(*sx_) : "none";
  if (name == "sy") return sy_ ? num(*sy_) : "none";
  if (name == "pzhbg1") return std::to_string(zoomOf(0).area);
  if (name == "pnumm") return num(zoomOf(0).factor);
  if (name == "pcto") return std::to_string(zoomOf(0).pending.value);
  if (name == "pzhbgk1") return std::to_string(zoomOf(1).area);
  if (name == "pknumm") return num(zoomOf(1).factor);
  if (name == "smybackk") return boolText(zoomOf(1).zoomed);
  if (name == "pctok") return std::to_string(zoomOf(1).pending.value);
  if (name == "panelvar1") return boolText(panelvar1_);
  // The icon name and the item's number in one string; engineStanding splits them again to learn
  // which item is selected.
  if (name == "dummy") return dummy_ ? std::string(design_.strip.icon) + std::to_string(dummy_) : "none";
  if (name == "num") return std::to_string(num_);
  // The page counts from 0. The lantern compares it with (slot - 1) / 5, so slot 7 is on page 1.
  if (name == "scount1") return std::to_string(strip_.page());
  if (name == "scount2") return std::to_string(strip_.scount2());
  if (name == "scount3") return std::to_string(strip_.scount3());
  if (name == "space") return std::to_string(strip_.space());
  if (name == "room") return roomLabel();
  // The zoom area the current room is zoomed on (0: unzoomed) and the open panel (0: none).
  if (name == "zoom") {
    // roomIndex() is -1 outside the room frames, hence the range test before indexing; the answer
    // is then 0, as for an unzoomed room.
    int r = roomIndex();
    const RoomZoom* z = r >= 0 && r < static_cast<int>(zooms_.size()) ? &zooms_[static_cast<std::size_t>(r)] : nullptr;
    return std::to_string(z && z->zoomed ? z->area : 0);
  }
  // The panel number counts only while panelvar1_ is set. The lantern takes "0" as no panel
  // covering the room.
  if (name == "openPanel") return std::to_string(panelvar1_ ? openPanel_ : 0);
  // The rooms whose zoom areas pzhbg1 and pzhbgk1 name.
  if (name == "mainRoom") return design_.rooms.empty() ? "none" : design_.rooms[0].label;
  if (name == "sideRoom") return design_.rooms.size() < 2 ? "none" : design_.rooms[1].label;
  // Without a number the field lists all slots' home positions, separated by spaces, slot 1 first;
  // "xpos3" further down gives one.
  if (name == "xpos" || name == "ypos") {
    std::string out;
    for (int i = 1; i <= design_.strip.slots; ++i) {
      const auto& p = home_[static_cast<std::size_t>(i)];
      out += (i > 1 ? " " : "") + num(name == "xpos" ? p.x : p.y);
    }
    return out;
  }
  // Per slot and per icon: free3, objectId3, xpos3, ypos3; refid5, id5, held5.
  if (int i = numberAfter(name, "free"); i >= 1 && i <= design_.strip.slots)
    return std::to_string(strip_.slot(i).free);
  if (int i = numberAfter(name, "objectId"); i >= 1 && i <= design_.strip.slots)
    return std::to_string(strip_.slot(i).objectId);
  if (int i = numberAfter(name, "xpos"); i >= 1 && i <= design_.strip.slots)
    return num(home_[static_cast<std::size_t>(i)].x);
  if (int i = numberAfter(name, "ypos"); i >= 1 && i <= design_.strip.slots)
    return num(home_[static_cast<std::size_t>(i)].y);
  // A number out of range fails the test and falls through to the end, so such a name counts as
  // unknown.
  if (int i = numberAfter(name, "refid"); i >= 1 && i <= design_.itemCount) return std::to_string(strip_.refid(i));
  // Whether item N is in the strip now: refid keeps the last slot of an item used up.
  if (int i = numberAfter(name, "held"); i >= 1 && i <= design_.itemCount) return boolText(strip_.holds(i));
  // Gives the item's own number once it has been placed, and still does after it is used up,
  // because refid is not cleared; "held" tells whether it is there now.
  if (int i = numberAfter(name, "id"); i >= 1 && i <= design_.itemCount)
    return std::to_string(strip_.refid(i) ? i : 0);
  return std::nullopt;
}

}  // namespace engine
