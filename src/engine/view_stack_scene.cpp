#include "engine/view_stack_scene.hpp"

#include <string>

#include "engine/level.hpp"
#include "engine/names.hpp"
#include "engine/view_stack_level.hpp"
#include "engine/view_stack_link.hpp"
#include "engine/view_stack_sounds.hpp"
#include "stage/runtime.hpp"

namespace engine::view_stack::scene {

using namespace engine::view_stack;

namespace {

constexpr double kGroupCheckDelayMs = 300;

void apply(stage::Clip& c, Look look) {
  switch (look.kind) {
    case LookKind::Frame: c.gotoAndStop(look.frame); break;
    case LookKind::Hide: c.hide(); break;
    case LookKind::Show: c.show(); break;
  }
}

// The same, done by the player: a lid or door it opens is heard.
void applyHeard(stage::Clip& c, Look look) {
  if (look.kind == LookKind::Frame) openTo(c, look.frame);
  else apply(c, look);
}

bool holds(const engine::LevelFlags& flags, FlagTest t) { return flags.isSet(t.flag) == t.wanted; }

// The item a pick-up stands for, 0 when the clip is none.
int pickupItem(const ViewStack& level, std::string_view name) {
  return engine::numberAfter(name, level.controls().pickup);
}

// Whether a clip between the tapped picture and `hotspot` takes taps itself.
bool answeredInside(const stage::Clip* tapped, const stage::Clip& hotspot) {
  for (const stage::Clip* c = tapped; c && c != &hotspot; c = c->parent())
    if (c->hasListener(stage::EventType::Click)) return true;
  return false;
}

void readyPickups(ViewStack& level, stage::Clip& container, const Container& c) {
  if (level.design().isRoomView(c.view)) letTapsThrough(level, container);
  for (auto& child : container.children()) {
    int item = pickupItem(level, child->name());
    if (!item) continue;
    if (level.flags().isSet(std::string(level.design().takenPrefix) + std::to_string(item))) child->hide();
    if (!c.taps) {
      child->setMouseEnabled(false);
      continue;
    }
    child->setMouseEnabled(true);
    child->setHandCursor(true);
    std::weak_ptr<stage::Clip> pickup = child;
    ViewStack* lv = &level;
    child->on(stage::EventType::Click, "pickup", [lv, pickup](stage::PointerEvent&) {
      if (auto p = pickup.lock()) lv->addToInventory(*p);
    });
  }
  if (!c.alsoHides.empty()) level.at(c.alsoHides)->hide();
}

}  // namespace

void applyLooks(ViewStack& level, std::string_view view) {
  for (auto& rule : level.design().lookRules) {
    bool here = false;
    for (auto v : rule.views) here = here || v == view;
    if (here && holds(level.flags(), rule.when)) apply(*level.at(rule.path), rule.look);
  }
}

void readyContainers(ViewStack& level, std::string_view view) {
  for (auto& c : level.design().containers) {
    if (c.view != view) continue;
    auto clip = level.at(c.path);
    if (!clip->hasRuntime()) continue;  // missing: `at` has said so
    std::weak_ptr<stage::Clip> weak = clip;
    ViewStack* lv = &level;
    const Container* row = &c;
    clip->addFrameScript(c.frame, [lv, weak, row] {
      if (auto self = weak.lock()) readyPickups(*lv, *self, *row);
    });
    if (clip->currentFrame() == c.frame) readyPickups(level, *clip, c);
  }
}

void letTapsThrough(const ViewStack& level, stage::Clip& sceneClip) {
  if (pickupItem(level, sceneClip.name())) return;
  sceneClip.setMouseEnabled(false);
  for (auto& child : sceneClip.children()) letTapsThrough(level, *child);
}

void wireUseHotspots(ViewStack& level, std::string_view view) {
  for (auto& group : level.design().useHotspots) {
    if (group.view != view) continue;
    for (auto path : group.paths) {
      auto spot = level.at(path);
      spot->setHandCursor(true);
      ViewStack* lv = &level;
      std::weak_ptr<stage::Clip> weak = spot;
      spot->on(stage::EventType::Click, "use", [lv, weak](stage::PointerEvent& e) {
        auto s = weak.lock();
        if (!s || useSelectedItemOn(*lv, *s)) return;
        // An item in hand that fits nothing here knocks. A tap that
        // something inside the hotspot answered (a pick-up, a skull), or
        // one with nothing in hand (the selection of an item used up),
        // says nothing more.
        auto item = lv->inventory().selected();
        if (item && lv->inventory().strip().holds(*item) && !answeredInside(e.target.get(), *s)) effect(lv->clip(), "refuse");
      });
    }
  }
}

bool useSelectedItemOn(ViewStack& level, const stage::Clip& hotspot) {
  auto item = level.inventory().selected();
  if (!item) return false;
  int h = engine::numberAfter(hotspot.name(), level.controls().useHotspot);
  auto view = level.currentView();
  auto& flags = level.flags();
  for (auto& rule : level.design().useRules) {
    if (rule.item != *item || rule.view != view) continue;
    if (rule.hotspot != 0 && rule.hotspot != h) continue;
    if (flags.isSet(rule.flag)) continue;
    effect(level.clip(), "use");
    level.inventory().useUp(rule.item, true);
    flags.set(rule.flag);
    for (auto& e : rule.effects) applyHeard(*level.at(e.path), e.look);
    if (const GroupCheck* check = level.design().groupCheckNamed(rule.check)) {
      ViewStack* lv = &level;
      runLater(level.clip(), kGroupCheckDelayMs, [lv, check] { runGroupCheck(*lv, *check); });
    }
    return true;
  }
  return false;
}

void runGroupCheck(ViewStack& level, const GroupCheck& check) {
  auto& flags = level.flags();
  for (auto f : check.needs)
    if (!flags.isSet(f)) return;
  // Each placement of the group runs the check; the container opens once.
  bool opens = !flags.isSet(check.sets);
  flags.set(check.sets);
  auto opened = [&] { return check.path.empty() ? nullptr : level.find(check.path); };
  if (check.showsView.empty()) {
    if (auto c = opened()) openTo(*c, check.frame);
  } else {
    // The view comes up with the container already open, as its flag
    // shows it; what opened it is heard all the same.
    level.showView(check.showsView);
    if (auto c = opened(); c && opens) frameSound(*c, check.frame);
  }
  level.askForAdvert();
}

void wireTapOrder(ViewStack& level, const TapOrder& order) {
  if (!level.flags().isSet(order.wiredWhile)) return;
  for (int k = 1; k <= static_cast<int>(order.steps.size()); ++k) {
    auto clip = level.at(order.steps[static_cast<std::size_t>(k - 1)].path);
    clip->setHandCursor(true);
    ViewStack* lv = &level;
    const TapOrder* o = &order;
    clip->on(stage::EventType::Click, "turn", [lv, o, k](stage::PointerEvent&) { tapInOrder(*lv, *o, k); });
  }
}

void tapInOrder(ViewStack& level, const TapOrder& order, int step) {
  if (step < 1 || step > static_cast<int>(order.steps.size())) return;
  auto& flags = level.flags();
  const OrderedTap& tap = order.steps[static_cast<std::size_t>(step - 1)];
  bool previousDone = step == 1 || flags.isSet(order.steps[static_cast<std::size_t>(step - 2)].sets);
  if (!previousDone || flags.isSet(tap.sets)) {
    // Out of turn: nothing moves, but the player hears it did not take.
    if (!flags.isSet(order.steps.back().sets)) effect(level.clip(), "refuse");
    return;
  }
  flags.set(tap.sets);
  bool last = step == static_cast<int>(order.steps.size());
  effect(level.clip(), last ? "solved" : "press");
  if (tap.usesUp) level.inventory().useUp(tap.usesUp, true);
  level.at(tap.path)->gotoAndStop(2);
}

}  // namespace engine::view_stack::scene
