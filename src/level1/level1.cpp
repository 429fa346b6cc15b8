/*
 * Runs the level as one clip whose labelled frames are its views. init ties each view's label to
 * enterView, and the navigation handlers pick a label and go through showView, which moves to that
 * frame. On entry a view sets up its buttons, containers, pictures and hotspots from the content
 * tables and the progress flags. Rooms and close-ups also push the label their next or back button
 * will pop, so the two stacks are filled on entry and drained by nextFunc and backFunc.
 */
#include "level1/level1.hpp"

#include "engine/level_host.hpp"
#include "level1/content.hpp"
#include "level1/level_link.hpp"
#include "level1/scene_rules.hpp"
#include "level1/sounds.hpp"
#include "stage/runtime.hpp"

namespace level1 {

Level1::Level1() : flags_(flagNames()) {}
Level1::~Level1() = default;

void Level1::init() {
  for (auto& v : views()) {
    // The frame script keeps this address, so the view table must outlive the level.
    const ViewInfo* view = &v;
    addFrameScript(v.label, [this, view] { enterView(*view); });
  }
  // The panel's box and the strip's icon live as long as the level.
  scene::readyContainers(*this, "");
}

engine::LevelHost* Level1::host() const { return engine::hostOf(*this); }

void Level1::showView(std::string_view label) {
  if (!viewNamed(label)) return;
  // Staying put skips enterView, so no second return label is pushed.
  if (currentLabel() == label) {
    scene::applyLooks(*this, label);
    return;
  }
  gotoAndStop(label);
}

void Level1::enterView(const ViewInfo& view) {
  stop();
  if (view.label == "bg1") enterRoom1();
  else if (view.label == "bg2") enterRoom2();
  else if (view.pushesBack) enterCloseUp(view);

  scene::readyContainers(*this, view.label);
  scene::applyLooks(*this, view.label);
  scene::wireUseHotspots(*this, view.label);
  if (view.label == "zs8") wireButton("starFishHit", "zoom", [this] { starFishHitFunc(); });
  if (view.label == animalOrder().view) scene::wireTapOrder(*this, animalOrder());
  if (view.label == "zs18") {
    wireButton("doorHit", "zoom", [this] { gotoDoorZsFunc(); });
    // d33 is set by the door device just before it shows this view; without it the final door
    // stays as it is.
    if (flags_.isSet("d33")) runLater(*this, kDoorDelayMs, [this] { finalDoorFn(); });
  }
  for (auto name : view.scenery)
    if (auto c = find(name)) scene::letTapsThrough(*c);
}

void Level1::enterRoom1() {
  btnAppearanceFunc("bg1");
  // Coming back from a close-up pushes this again, so older labels can pile up beneath. nextFunc
  // takes the top one, which the room now shown has pushed.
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
  // Entering a room drops the selection, so an item chosen earlier has to be selected again.
  inventory_.select(std::nullopt);  // sampleFunc1
  wireRoomHotspots("bg1");
}

void Level1::enterRoom2() {
  btnAppearanceFunc("bg2");
  nextArray_.push_back("bg1");
  wireButton("prevBtn", "next", [this] { nextFunc(); });
  inventory_.select(std::nullopt);  // sampleFunc2
  wireRoomHotspots("bg2");
  // These four flags do not survive a return to the room: whatever was set before starts over.
  for (int k = 1; k <= 4; ++k) flags_.set("birdBoolean" + std::to_string(k), false);
}

void Level1::enterCloseUp(const ViewInfo& view) {
  // The way back comes from the view's table row, not from where the player was; starFishHitFunc,
  // for one, opens zs9 without pushing anything itself.
  backArray_.emplace_back(view.back);
  btnAppearanceFunc(view.label);
  wireButton("bck_btn", "back", [this] { backFunc(); });
}

void Level1::wireRoomHotspots(std::string_view room) {
  for (int n = 1; n <= hotspotCount(room); ++n) {
    std::string name = std::string(room) + "_hit" + std::to_string(n);
    // The handler outlives this call, so it keeps its own copy of the room name rather than the
    // view passed in.
    std::string roomName(room);
    // The 7 is the length of a prefix such as "bg1_hit", so "bg1_hit3" gives hotspot 3; a room
    // name of another length would break this.
    wireButton(name, "zoom", [this, roomName, name] { gotoZsFunc(roomName, numberAfter(name, 7)); });
  }
}

void Level1::wireButton(std::string_view path, std::string key, std::function<void()> handler) {
  auto b = at(path);
  b->setHandCursor(true);
  b->setMouseChildren(false);
  b->on(stage::EventType::Click, std::move(key), [handler = std::move(handler)](stage::PointerEvent&) { handler(); });
}

// Exactly one of the three buttons shows for a given label: a room has its own, and any other view
// has the back button.
void Level1::btnAppearanceFunc(std::string_view label) {
  bool room1 = label == "bg1", room2 = label == "bg2";
  at("prevBtn")->setVisible(room2);
  at("nextBtn")->setVisible(room1);
  at("bck_btn")->setVisible(!room1 && !room2);
}

// ---------------------------------------------------------------- navigation

void Level1::nextFunc() {
  if (nextArray_.empty()) return;
  std::string to = nextArray_.back();
  // Popped before the view is shown, because entering the next room pushes its own label on this
  // same stack.
  nextArray_.pop_back();
  effect(*this, "room");
  showView(to);
}

void Level1::backFunc() {
  if (backArray_.empty()) return;
  std::string to = backArray_.back();
  backArray_.pop_back();
  effect(*this, "zoom_out");
  showView(to);
}

void Level1::gotoZsFunc(std::string_view room, int hotspot) {
  auto to = hotspotTarget(room, hotspot);
  // A hotspot without a target stays silent as well as still.
  if (to.empty()) return;
  effect(*this, "zoom_in");
  showView(to);
}

void Level1::starFishHitFunc() {
  effect(*this, "zoom_in");
  showView("zs9");
}

void Level1::gotoDoorZsFunc() {
  effect(*this, "zoom_in");
  showView("zs17");
}

// ---------------------------------------------------------------- asked by clips

void Level1::askForAdvert() {
  if (auto* h = host()) h->interAdFun();
}

void Level1::setOptionsCover(bool shown) {
  if (auto* h = host())
    if (auto cover = h->mainClip().find("ophide")) cover->setVisible(shown);
}

void Level1::stopAllSound() {
  if (auto* h = host()) h->stopAllSound();
  else runtime().sound().stopAll();
}

void Level1::hideBackButton() { at("bck_btn")->hide(); }

void Level1::addToInventory(stage::Clip& pickup) {
  int item = numberAfter(pickup.name(), 5);
  // Keeps the item within the icon array that place writes to, which has no bounds check of its
  // own.
  if (item < 1 || item > Inventory::kItems) return;
  pickup.hide();
  flags_.set("temp" + std::to_string(item));
  if (flags_.isSet("temp12") && flags_.isSet("temp13") && flags_.isSet("temp14") && !flags_.isSet("d16")) {
    // The last butterfly leaves the box empty: the box is used up before the
    // butterfly takes a slot.
    flags_.set("d16");
    // If items 11, 12 and 13 fill slots 1 to 3, using up 11 moves 12 and 13 to slots 1 and 2, and
    // item 14 then takes slot 3. Passing false keeps the current highlights.
    inventory_.useUp(11, false);
  }
  inventory_.place(item);
  effect(*this, "pickup");
}

void Level1::finalDoorFn() {
  // This runs after a delay, during which the player may have left the view.
  if (currentLabel() != "zs18") return;
  hideBackButton();
  openTo(*at("finalDoor"), 2);
}

}  // namespace level1
