#include "engine/view_stack_level.hpp"

#include "engine/level_host.hpp"
#include "engine/view_stack_link.hpp"
#include "engine/view_stack_scene.hpp"
#include "engine/view_stack_sounds.hpp"
#include "stage/runtime.hpp"

namespace engine::view_stack {

using engine::view_stack::ViewInfo;

Level::Level(const engine::view_stack::Design& design) : design_(design), flags_(design.flagNames) {}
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
  if (view.label == "bg1") enterRoom1();
  else if (view.label == "bg2") enterRoom2();
  else if (view.pushesBack) enterCloseUp(view);

  scene::readyContainers(*this, view.label);
  scene::applyLooks(*this, view.label);
  scene::wireUseHotspots(*this, view.label);
  if (view.label == "zs8") wireButton("starFishHit", "zoom", [this] { starFishHitFunc(); });
  if (view.label == design_.tapOrder.view) scene::wireTapOrder(*this, design_.tapOrder);
  if (view.label == "zs18") {
    wireButton("doorHit", "zoom", [this] { gotoDoorZsFunc(); });
    if (flags_.isSet("d33")) runLater(*this, kDoorDelayMs, [this] { finalDoorFn(); });
  }
  for (auto name : view.scenery)
    if (auto c = find(name)) scene::letTapsThrough(*c);
}

void Level::enterRoom1() {
  btnAppearanceFunc("bg1");
  nextArray_.push_back("bg2");
  wireButton("nextBtn", "next", [this] { nextFunc(); });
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
  inventory_.select(std::nullopt);  // sampleFunc1
  wireRoomHotspots("bg1");
}

void Level::enterRoom2() {
  btnAppearanceFunc("bg2");
  nextArray_.push_back("bg1");
  wireButton("prevBtn", "next", [this] { nextFunc(); });
  inventory_.select(std::nullopt);  // sampleFunc2
  wireRoomHotspots("bg2");
  for (int k = 1; k <= 4; ++k) flags_.set("birdBoolean" + std::to_string(k), false);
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
    wireButton(name, "zoom", [this, roomName, name] { gotoZsFunc(roomName, numberAfter(name, 7)); });
  }
}

void Level::wireButton(std::string_view path, std::string key, std::function<void()> handler) {
  auto b = at(path);
  b->setHandCursor(true);
  b->setMouseChildren(false);
  b->on(stage::EventType::Click, std::move(key), [handler = std::move(handler)](stage::PointerEvent&) { handler(); });
}

void Level::btnAppearanceFunc(std::string_view label) {
  bool room1 = label == "bg1", room2 = label == "bg2";
  at("prevBtn")->setVisible(room2);
  at("nextBtn")->setVisible(room1);
  at("bck_btn")->setVisible(!room1 && !room2);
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

void Level::starFishHitFunc() {
  effect(*this, "zoom_in");
  showView("zs9");
}

void Level::gotoDoorZsFunc() {
  effect(*this, "zoom_in");
  showView("zs17");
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
  if (item < 1 || item > Inventory::kItems) return;
  pickup.hide();
  flags_.set("temp" + std::to_string(item));
  if (flags_.isSet("temp12") && flags_.isSet("temp13") && flags_.isSet("temp14") && !flags_.isSet("d16")) {
    // The last butterfly leaves the box empty: the box is used up before the
    // butterfly takes a slot.
    flags_.set("d16");
    inventory_.useUp(11, false);
  }
  inventory_.place(item);
  effect(*this, "pickup");
}

void Level::finalDoorFn() {
  if (currentLabel() != "zs18") return;
  hideBackButton();
  openTo(*at("finalDoor"), 2);
}

}  // namespace engine::view_stack
