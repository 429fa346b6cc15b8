// The inventory strip on screen, and what taps on pick-ups, icons and use
// hotspots do with it.
#include <algorithm>

#include "engine/level.hpp"
#include "engine/names.hpp"
#include "stage/runtime.hpp"

namespace engine {

namespace {
constexpr double kDisabledAlpha = 0.5;
}  // namespace

std::shared_ptr<stage::Clip> Level::icon(int id) const {
  auto s = strip();
  return s ? s->child(std::string(design_.strip.icon) + std::to_string(id)) : nullptr;
}

std::shared_ptr<stage::Clip> Level::slotClip(int i) const {
  auto s = strip();
  return s ? s->child(std::string(design_.strip.marker) + std::to_string(i)) : nullptr;
}

void Level::placeIcon(int id) {
  auto ic = icon(id);
  auto sl = slotClip(strip_.refid(id));
  if (ic && sl) ic->setPosition(sl->x(), sl->y());
}

// Slots without a home go to `parked`, and an icon in such a slot goes with them through
// placeIcon().
void Level::layoutStrip() {
  for (int i = 1; i <= design_.strip.slots; ++i) {
    auto sl = slotClip(i);
    if (!sl) continue;
    auto home = strip_.homeOf(i);
    stage::Point p = home ? home_[static_cast<std::size_t>(*home)] : design_.strip.parked;
    sl->setPosition(p.x, p.y);
    // An icon in the slot follows it.
    if (strip_.slot(i).free == 1) placeIcon(strip_.slot(i).objectId);
  }
}

void Level::setArrow(std::string_view arrow, std::string_view blocker, bool enabled) {
  if (auto a = child(arrow)) a->setAlpha(enabled ? 1.0 : kDisabledAlpha);
  if (auto b = child(blocker)) b->setVisible(!enabled);
}

void Level::addstorage(int id) {
  if (strip_.addstorage(id) == 0) return;
  placeIcon(id);
}

void Level::move_inv() {
  for (const auto& m : strip_.closeGap()) placeIcon(m.item);
  checkout();
}

void Level::checkout() {
  if (auto enabled = strip_.nextArrowEnabled()) setArrow("next_inv", "nhit", *enabled);
}

void Level::movenext_inv() {
  effect("page");
  strip_.nextPage();
  layoutStrip();
  setArrow("prev_inv", "phit", true);
  checkout();
}

void Level::moveprev_inv() {
  if (strip_.page() < 1) return;
  effect("page");
  // Page 1 is the lowest page that can be left, so the arrow dims here; test it before prevPage()
  // changes the page.
  if (strip_.page() == 1) setArrow("prev_inv", "phit", false);
  strip_.prevPage();
  layoutStrip();
  checkout();
}

void Level::fillnull() {
  for (int i = 1; i <= design_.strip.slots; ++i)
    if (auto sl = slotClip(i)) sl->setGlow(std::nullopt);
  for (int id = 1; id <= design_.itemCount; ++id)
    if (auto ic = icon(id)) ic->setGlow(std::nullopt);
}

void Level::removeFromStrip(int id) {
  if (!strip_.holds(id)) return;
  if (auto ic = icon(id)) ic->hide();
  strip_.release(id);
  move_inv();
}

// Goes by num_, which stobjfixed() leaves alone, so the last selected item can still be removed
// after its selection is cleared.
void Level::freeobject() { removeFromStrip(num_); }

void Level::freeFixed(const FixedRemoval& removal) {
  // Item 0 means nothing to remove. The guard is set only when the item was held, so a call made
  // without it does not use up the one removal.
  if (removal.item == 0 || flags_.isSet(removal.guard) || !strip_.holds(removal.item)) return;
  flags_.set(removal.guard);
  removeFromStrip(removal.item);
}

// ---------------------------------------------------------------- taps

void Level::addstoragefunction(stage::Clip& pickup) {
  int n = numberAfter(pickup.name(), "thing");
  // "thing3" gives 3 and tests flag Th 3; a name without a number gives 0 and is ignored, as is an
  // item already taken.
  if (n == 0 || flags_.isSet(LevelFlags::Family::Th, n)) return;
  pickup.hide();
  flags_.set(LevelFlags::Family::Th, n);
  addstorage(n);
  move_inv();
  effect("pickup");
}

void Level::selectfun(int id) {
  fillnull();
  dummy_ = 0;
  if (auto ic = icon(id)) ic->setGlow(kIconGlow);
  if (auto sl = slotClip(strip_.refid(id))) sl->setGlow(kSlotGlow);
  num_ = id;
  // Must precede openPanel(), which resets dummy_ to 0 when it opens a panel. With panelCount 4,
  // tapping item 3 shows its panel and leaves nothing for hitobject() to use, while item 6, or
  // item 3 tapped with a panel already open, stays selected.
  dummy_ = id;
  if (id <= design_.panelCount && !panelvar1_) openPanel(id);
  else effect("select");
}

void Level::hitobject(int hotspot) {
  if (dummy_ == 0) return;
  int item = dummy_;
  // The first rule matching hotspot, item and conditions wins, so the order of useRules matters.
  // With no match the item is refused and deselected too, and another try needs a new tap on an
  // icon.
  for (const auto& rule : design_.useRules) {
    if (rule.hotspot != hotspot) continue;
    if (std::find(rule.items.begin(), rule.items.end(), item) == rule.items.end()) continue;
    if (!holds(rule.when, nullptr)) continue;
    effect("use");
    run(rule.then, nullptr);
    stobjfixed();
    return;
  }
  effect("refuse");
  stobjfixed();
}

void Level::stobjfixed() {
  fillnull();
  dummy_ = 0;
}

}  // namespace engine
