#include "engine/view_stack_level.hpp"

#include "engine/level_host.hpp"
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

Level::Level(const engine::view_stack::Design& design) : design_(design), flags_(withOwnFlags(design.flagNames)) {}
Level::~Level() = default;

void Level::init() {
  for (auto& v : design_.views) {
    const ViewInfo* view = &v;
    addFrameScript(v.label, [this, view] { enterView(*view); });
  }
  // The panel's box and the strip's icon live as long as the level.
  scene::readyContainers(*this, "");
}

LevelHost* Level::host() const { return hostOf(*this); }

void Level::showView(std::string_view label) {
  if (!design_.viewNamed(label)) return;
  if (currentLabel() == label) {
    scene::applyLooks(*this, label);
    return;
  }
  gotoAndStop(label);
}

void Level::enterView(const ViewInfo& view) {
  stop();
  if (const RoomView* room = design_.roomNamed(view.label)) enterRoom(*room);
  else if (view.pushesBack) enterCloseUp(view);
  for (auto flag : view.clears) flags_.set(flag, false);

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
    if (o.view != view.label || !flags_.isSet(o.flag)) continue;
    const DelayedOpening* opening = &o;
    runLater(*this, o.delayMs, [this, opening] { openLater(*opening); });
  }
  for (auto name : view.scenery)
    if (auto c = find(name)) scene::letTapsThrough(*c);
}

void Level::enterRoom(const RoomView& room) {
  btnAppearanceFunc(room.room);
  nextArray_.emplace_back(room.arrowTo);
  wireButton(room.arrow, "next", [this] { nextFunc(); });
  if (&room == &design_.rooms.front()) {
    wireButton("homeMc", "home", [this] { homeFunc(); });
    wireButton("pauseMc", "pause", [this] { pauseFunc(); });
    wireButton("prevInv", "page", [this] {
      effect(*this, "page");
      inventory_.prevInvFunc();
    });
    wireButton("nextInv", "page", [this] {
      effect(*this, "page");
      inventory_.nextInvFunc();
    });
    startFunc();
  }
  inventory_.select(std::nullopt);  // sampleFunc1, sampleFunc2
  wireRoomHotspots(room.room);
}

void Level::enterCloseUp(const ViewInfo& view) {
  backArray_.emplace_back(view.back);
  btnAppearanceFunc(view.label);
  wireButton("bck_btn", "back", [this] { backFunc(); });
}

void Level::wireRoomHotspots(std::string_view room) {
  for (int n = 1; n <= design_.hotspotCount(room); ++n) {
    std::string name = std::string(room) + "_hit" + std::to_string(n);
    std::string roomName(room);
    wireButton(name, "zoom", [this, roomName, name] { gotoZsFunc(roomName, numberAfter(name, roomName.size() + 4)); });
  }
}

void Level::wireButton(std::string_view path, std::string key, std::function<void()> handler) {
  auto b = at(path);
  b->setHandCursor(true);
  b->setMouseChildren(false);
  b->on(stage::EventType::Click, std::move(key), [handler = std::move(handler)](stage::PointerEvent&) { handler(); });
}

// Each room shows its own arrow; the close-ups show the back button instead.
void Level::btnAppearanceFunc(std::string_view label) {
  for (auto& room : design_.rooms) at(room.arrow)->setVisible(room.room == label);
  at("bck_btn")->setVisible(!design_.isRoomView(label));
}

// ---------------------------------------------------------------- navigation

void Level::nextFunc() {
  if (nextArray_.empty()) return;
  std::string to = nextArray_.back();
  nextArray_.pop_back();
  effect(*this, "room");
  showView(to);
}

void Level::backFunc() {
  if (backArray_.empty()) return;
  std::string to = backArray_.back();
  backArray_.pop_back();
  effect(*this, "zoom_out");
  showView(to);
}

void Level::gotoZsFunc(std::string_view room, int hotspot) {
  auto to = design_.hotspotTarget(room, hotspot);
  if (to.empty()) return;
  effect(*this, "zoom_in");
  showView(to);
}

void Level::goDeeper(std::string_view view) {
  effect(*this, "zoom_in");
  showView(view);
}

// ---------------------------------------------------------------- asked by clips

void Level::askForAdvert() {
  if (auto* h = host()) h->interAdFun();
}

void Level::setOptionsCover(bool shown) {
  if (auto* h = host())
    if (auto cover = h->mainClip().find("ophide")) cover->setVisible(shown);
}

void Level::hideOptions() {
  if (auto* h = host())
    if (auto options = h->mainClip().find("options")) options->hide();
}

void Level::stopAllSound() {
  if (auto* h = host()) h->stopAllSound();
  else runtime().sound().stopAll();
}

void Level::hideBackButton() { at("bck_btn")->hide(); }

void Level::addToInventory(stage::Clip& pickup) {
  int item = numberAfter(pickup.name(), 5);
  if (item < 1 || item > inventory_.layout().items) return;
  pickup.hide();
  flags_.set(std::string(design_.takenPrefix) + std::to_string(item));
  for (auto& rule : design_.pickupRules) {
    bool due = !flags_.isSet(rule.sets);
    for (auto f : rule.needs) due = due && flags_.isSet(f);
    if (!due) continue;
    // The pick-up leaves a container empty: the container is used up before
    // the new item takes a slot.
    flags_.set(rule.sets);
    inventory_.useUp(rule.usesUp, false);
  }
  inventory_.place(item);
  effect(*this, "pickup");
}

void Level::openLater(const DelayedOpening& opening) {
  if (currentLabel() != opening.view) return;
  hideBackButton();
  openTo(*at(opening.path), opening.frame);
}

}  // namespace engine::view_stack
