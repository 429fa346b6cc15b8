/*
 * Walks a level by moving its clip between labelled frames, each of which runs enterView through a
 * frame script set up in init. Entering a view pushes its way onward or back on a stack, wires its
 * buttons and brings its pictures up to the flags; a tap later pops that stack or looks up a
 * hotspot's target, and showView moves the clip again. Pick-ups and delayed openings work on the
 * same flags and strip. The handlers hold pointers and views into the design, so the design must
 * outlive the level and its tables must not change.
 */
#include "engine/view_stack_level.hpp"

#include "engine/level.hpp"
#include "engine/level_host.hpp"
#include "engine/names.hpp"
#include "engine/view_stack_link.hpp"
#include "engine/view_stack_scene.hpp"
#include "engine/view_stack_sounds.hpp"
#include "stage/runtime.hpp"

namespace engine::view_stack {

using engine::view_stack::ViewInfo;

engine::FlagNames withOwnFlags(engine::FlagNames names) {
  // Whether play has started, and whether an item's panel is open.
  for (const char* own : {"gameStart", "panelVar"}) names.flags.emplace_back(own);
  return names;
}

ViewStack::ViewStack(engine::Level& level, const engine::view_stack::Design& design)
    : level_(level), design_(design), inventory_(level, level.design().strip, level.design().itemCount, design.controls) {}
ViewStack::~ViewStack() = default;

engine::LevelFlags& ViewStack::flags() { return level_.flags(); }
const engine::LevelFlags& ViewStack::flags() const { return level_.flags(); }
stage::ClipPtr ViewStack::at(std::string_view path) const { return level_.at(path); }
stage::ClipPtr ViewStack::find(std::string_view path) const { return level_.find(path); }
std::string ViewStack::currentView() const { return level_.currentLabel(); }

void ViewStack::init() {
  for (auto& v : design_.views) {
    // The script keeps this pointer for as long as the level has the script, so the design's views
    // must not be reallocated after init.
    const ViewInfo* view = &v;
    level_.addFrameScript(v.label, [this, view] { enterView(*view); });
  }
  // The panel's box and the strip's icon live as long as the level.
  scene::readyContainers(*this, "");
}

LevelHost* ViewStack::host() const { return level_.host(); }

void ViewStack::showView(std::string_view label) {
  if (!design_.viewNamed(label)) return;
  // Asking for the view already shown skips enterView, so nothing is pushed on the stacks, no flag
  // is cleared and no button is wired again.
  if (level_.currentLabel() == label) {
    scene::applyLooks(*this, label);
    return;
  }
  level_.gotoAndStop(label);
}

void ViewStack::enterView(const ViewInfo& view) {
  level_.stop();
  if (const RoomView* room = design_.roomNamed(view.label)) enterRoom(*room);
  else if (view.pushesBack) enterCloseUp(view);
  // Cleared before the looks are applied, so the pictures already show the puzzle starting over.
  for (auto flag : view.clears) level_.flags().set(flag, false);

  scene::readyContainers(*this, view.label);
  scene::applyLooks(*this, view.label);
  scene::wireUseHotspots(*this, view.label);
  for (auto& b : design_.viewButtons) {
    if (b.view != view.label) continue;
    std::string_view to = b.leadsTo;
    wireButton(b.path, "zoom", [this, to] { goDeeper(to); });
  }
  if (view.label == design_.tapOrder.view) scene::wireTapOrder(*this, design_.tapOrder);
  for (auto& o : design_.delayedOpenings) {
    if (o.view != view.label || !level_.flags().isSet(o.flag)) continue;
    // The handler runs after this loop has ended, so it keeps a pointer to the design's row, not
    // the loop's reference.
    const DelayedOpening* opening = &o;
    runLater(level_, o.delayMs, [this, opening] { openLater(*opening); });
  }
  for (auto name : view.scenery)
    if (auto c = level_.find(name)) scene::letTapsThrough(*this, *c);
}

void ViewStack::enterRoom(const RoomView& room) {
  btnAppearanceFunc(room.room);
  // Pushed on each entry, so the top of the stack is the arrow target of the room entered last,
  // which is the one nextFunc takes.
  nextArray_.emplace_back(room.arrowTo);
  wireButton(room.arrow, "next", [this] { nextFunc(); });
  // Compares addresses, not names: this works because roomNamed returns a pointer into
  // design_.rooms itself.
  if (&room == &design_.rooms.front()) {
    wireButton(controls().home, "home", [this] { homeFunc(); });
    wireButton(controls().pause, "pause", [this] { pauseFunc(); });
    wireButton(controls().prevPage, "page", [this] {
      effect(level_, "page");
      inventory_.prevInvFunc();
    });
    wireButton(controls().nextPage, "page", [this] {
      effect(level_, "page");
      inventory_.nextInvFunc();
    });
    startFunc();
  }
  // Entering a room drops the selected item, so a selection lasts only while moving among
  // close-ups.
  inventory_.select(std::nullopt);  // sampleFunc1, sampleFunc2
  wireRoomHotspots(room.room);
}

void ViewStack::enterCloseUp(const ViewInfo& view) {
  // Pushed even when the view is reached by going back, so the top entry is this view's own way
  // out. Older entries may remain below: from room A into B and then C the stack is A, B; back to
  // B pops B and pushes A again, giving A, A.
  backArray_.emplace_back(view.back);
  btnAppearanceFunc(view.label);
  wireButton(controls().back, "back", [this] { backFunc(); });
}

void ViewStack::wireRoomHotspots(std::string_view room) {
  for (int n = 1; n <= design_.hotspotCount(room); ++n) {
    // The handler needs its own copy of the name, as it runs long after this call has returned.
    std::string roomName(room);
    wireButton(roomName + std::string(controls().roomHotspot) + std::to_string(n), "zoom",
               [this, roomName, n] { gotoZsFunc(roomName, n); });
  }
}

void ViewStack::wireButton(std::string_view path, std::string key, std::function<void()> handler) {
  auto b = level_.at(path);
  b->setHandCursor(true);
  // Without this a child of the button could become the target of the tap instead of the button.
  b->setMouseChildren(false);
  b->on(stage::EventType::Click, std::move(key), [handler = std::move(handler)](stage::PointerEvent&) { handler(); });
}

// Each room shows its own arrow; the close-ups show the back button instead.
void ViewStack::btnAppearanceFunc(std::string_view label) {
  for (auto& room : design_.rooms) level_.at(room.arrow)->setVisible(room.room == label);
  level_.at(controls().back)->setVisible(!design_.isRoomView(label));
}

// ---------------------------------------------------------------- navigation

void ViewStack::nextFunc() {
  if (nextArray_.empty()) return;
  // Copied before the pop, which destroys the string that back() refers to.
  std::string to = nextArray_.back();
  nextArray_.pop_back();
  effect(level_, "room");
  showView(to);
}

void ViewStack::backFunc() {
  if (backArray_.empty()) return;
  std::string to = backArray_.back();
  backArray_.pop_back();
  effect(level_, "zoom_out");
  showView(to);
}

void ViewStack::gotoZsFunc(std::string_view room, int hotspot) {
  auto to = design_.hotspotTarget(room, hotspot);
  // A hotspot without a target does nothing, not even the sound.
  if (to.empty()) return;
  effect(level_, "zoom_in");
  showView(to);
}

void ViewStack::goDeeper(std::string_view view) {
  effect(level_, "zoom_in");
  showView(view);
}

// ---------------------------------------------------------------- asked by clips

void ViewStack::askForAdvert() { level_.askInterstitial(); }

void ViewStack::setOptionsCover(bool shown) {
  if (auto* h = host())
    if (auto cover = h->mainClip().find("ophide")) cover->setVisible(shown);
}

void ViewStack::hideOptions() {
  if (auto* h = host())
    if (auto options = h->mainClip().find("options")) options->hide();
}

void ViewStack::stopAllSound() {
  if (auto* h = host()) h->stopAllSound();
  else level_.runtime().sound().stopAll();
}

void ViewStack::hideBackButton() { level_.at(controls().back)->hide(); }

void ViewStack::addToInventory(stage::Clip& pickup) {
  int item = engine::numberAfter(pickup.name(), controls().pickup);
  if (item < 1 || item > inventory_.items()) return;
  pickup.hide();
  // Set before the rules are checked, so that this pick-up can itself complete a rule. If a rule
  // needs items 2 and 3, taking 2 leaves it waiting and taking 3 makes it due.
  level_.flags().set(std::string(design_.takenPrefix) + std::to_string(item));
  for (auto& rule : design_.pickupRules) {
    // A rule whose own flag is set has already been applied and is skipped, so its container is
    // used up once.
    bool due = !level_.flags().isSet(rule.sets);
    for (auto f : rule.needs) due = due && level_.flags().isSet(f);
    if (!due) continue;
    // The pick-up leaves a container empty: the container is used up before
    // the new item takes a slot.
    level_.flags().set(rule.sets);
    inventory_.useUp(rule.usesUp, false);
  }
  inventory_.place(item);
  effect(level_, "pickup");
}

void ViewStack::openLater(const DelayedOpening& opening) {
  // The player may have left the view during the delay; the opening is then dropped and the back
  // button stays as it is.
  if (level_.currentLabel() != opening.view) return;
  hideBackButton();
  openTo(*level_.at(opening.path), opening.frame);
}

}  // namespace engine::view_stack
