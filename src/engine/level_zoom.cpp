// Looking closer: zooming a room's picture onto its zoom areas and back.
#include "engine/level.hpp"
#include "engine/zoom.hpp"
#include "stage/runtime.hpp"

namespace engine {

namespace {
constexpr double kZoomInSeconds = 1.0;
constexpr double kZoomOutSeconds = 0.5;
constexpr double kEndOfZoomMs = 1000;

double factorOf(const RoomDesign& room, int area) {
  if (area < 1 || area > static_cast<int>(room.zoomFactors.size())) return 0;
  return room.zoomFactors[static_cast<std::size_t>(area - 1)];
}
}  // namespace

void Level::zoomOnto(int area, double factor, double seconds) {
  auto pic = room();
  auto spot = child("hit" + std::to_string(area));
  if (!pic || !spot) return;
  ZoomTarget t = pcenterOn2(*pic, {spot->x(), spot->y()}, factor);
  // Tweening the scale reaches the target's width and height exactly, also
  // while a child of the picture is hidden or shown during the move.
  runtime().tweens().to(pic, seconds, {.x = t.x, .y = t.y, .scaleX = factor, .scaleY = factor});
}

void Level::zoomOut(std::function<void()> done) {
  auto pic = room();
  if (!pic) return;
  runtime().tweens().to(pic, kZoomOutSeconds,
                        {.x = 0.0, .y = 0.0, .scaleX = sx_.value_or(1.0), .scaleY = sy_.value_or(1.0)},
                        [alive = weak_from_this(), done = std::move(done)] {
                          if (alive.lock() && done) done();
                        });
}

// ---------------------------------------------------------------- main room

void Level::phitfun(int k) {
  const RoomDesign& main = design_.rooms[0];
  double f = factorOf(main, k);
  if (f <= 0) return;
  if (auto back = child(main.backButton)) back->hide();
  pzhbg1_ = k;
  pnumm_ = f;
  mainZoomed_ = true;
  if (auto s = child("stop_mc")) s->show();
  effect("zoom_in");
  zoomOnto(k, pnumm_, kZoomInSeconds);
  setAreasShown(main, false);
  runtime().clock().cancel(pcto_);
  pcto_ = later(kEndOfZoomMs, [this, k] {
    pcto_ = {};
    if (auto s = child("stop_mc")) s->hide();
    if (auto back = child(design_.rooms[0].backButton)) back->show();
    if (auto to = design_.rooms[0].leadsTo.find(k); to != design_.rooms[0].leadsTo.end()) {
      effect("room");
      gotoAndStop(to->second);
      return;
    }
    if (design_.dissHidesOnArea1 && k == 1)
      if (auto pic = room())
        if (auto diss = pic->child("diss")) diss->hide();
  });
}

void Level::showDiss() {
  if (!design_.dissHidesOnArea1) return;
  if (auto pic = room())
    if (auto diss = pic->child("diss")) diss->show();
}

bool Level::heldAfterZoomOut(const RoomDesign& room) const {
  return !room.heldAfterZoomOutWhen.empty() && holds(room.heldAfterZoomOutWhen, nullptr);
}

void Level::pbackfun() {
  showDiss();
  runtime().clock().cancel(pcto_);
  pcto_ = {};
  if (auto back = child(design_.rooms[0].backButton)) back->hide();
  effect("zoom_out");
  zoomOut([this] { pfun1(); });
}

void Level::pfun1() {
  mainZoomed_ = false;
  if (auto s = child("stop_mc")) s->setVisible(roomIndex() == 0 && heldAfterZoomOut(design_.rooms[0]));
  if (roomIndex() == 0) setAreasShown(design_.rooms[0], true);
}

void Level::rezoom(const FollowUp& followUp) {
  showDiss();
  if (auto back = child(design_.rooms[0].backButton)) back->hide();
  if (auto s = child("stop_mc")) s->show();
  runtime().clock().cancel(pcto_);
  pcto_ = {};
  effect("zoom_out");
  zoomOut([this, &followUp] {
    if (followUp.area == 0) {
      pfun1();
      return;
    }
    // The follow-up zoom-in: the areas stay hidden and the back button comes
    // back at its end, so that a later back press is an ordinary one.
    pzhbg1_ = followUp.area;
    pnumm_ = followUp.factor;
    mainZoomed_ = true;
    effect("zoom_in");
    zoomOnto(followUp.area, followUp.factor, kZoomInSeconds);
    if (auto s = child("stop_mc")) s->hide();
    pcto_ = later(kEndOfZoomMs, [this, &followUp] {
      pcto_ = {};
      run(followUp.atEnd, nullptr);
      if (auto s = child("stop_mc")) s->hide();
      if (auto back = child(design_.rooms[0].backButton)) back->show();
    });
  });
}

void Level::pbackfunction1() {
  if (roomIndex() == 0) rezoom(design_.rezoomMain);
}

void Level::pbackfunction12() {
  if (roomIndex() == 0) rezoom(design_.rezoomMainOther);
}

// ---------------------------------------------------------------- side room

void Level::phitfunk(int k) {
  if (design_.rooms.size() < 2) return;
  const RoomDesign& side = design_.rooms[1];
  double f = factorOf(side, k);
  if (f <= 0) return;
  if (auto back = child(side.backButton)) back->hide();
  pzhbgk1_ = k;
  pknumm_ = f;
  smybackk_ = true;
  if (auto s = child("stop_mc")) s->show();
  effect("zoom_in");
  zoomOnto(k, pknumm_, kZoomInSeconds);
  setAreasShown(side, false);
  runtime().clock().cancel(pctok_);
  pctok_ = later(kEndOfZoomMs, [this] {
    pctok_ = {};
    if (auto s = child("stop_mc")) s->hide();
    if (auto back = child(design_.rooms[1].backButton)) back->show();
  });
}

void Level::pbackfunk() {
  if (!smybackk_) {
    effect("room");
    gotoAndStop(design_.rooms[0].label);
    return;
  }
  runtime().clock().cancel(pctok_);
  pctok_ = {};
  if (auto back = child(design_.rooms[1].backButton)) back->hide();
  effect("zoom_out");
  zoomOut([this] { pfunkk1(); });
}

void Level::pfunkk1() {
  smybackk_ = false;
  if (roomIndex() != 1) return;
  const RoomDesign& side = design_.rooms[1];
  bool held = heldAfterZoomOut(side);
  if (auto back = child(side.backButton)) back->setVisible(!held);
  if (held)
    if (auto s = child("stop_mc")) s->show();
  setAreasShown(side, true);
}

void Level::pbackfunkctionk1() {
  if (roomIndex() != 1) return;
  if (auto s = child("stop_mc")) s->show();
  runtime().clock().cancel(pctok_);
  pctok_ = {};
  effect("zoom_out");
  zoomOut([this] {
    if (auto s = child("stop_mc")) s->hide();
    pfunkk1();
  });
}

void Level::pbackfunk1() {
  effect("room");
  gotoAndStop(design_.rooms[0].label);
}

}  // namespace engine
