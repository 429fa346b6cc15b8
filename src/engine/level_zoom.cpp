// Looking closer: zooming a room's picture onto its zoom areas and back. Every
// room zooms the same way; the main room differs only in being the one that
// is never left, so its back button shows while it is zoomed alone.
#include "engine/level.hpp"
#include "engine/zoom.hpp"
#include "stage/runtime.hpp"

namespace engine {

namespace {
constexpr double kZoomInSeconds = 1.0;
constexpr double kZoomOutSeconds = 0.5;
constexpr double kEndOfZoomMs = 1000;

// Areas count from 1, so area 3 reads zoomFactors[2]. The result is 0 for an area outside the
// table, and the hit handlers take any factor of 0 or less to mean that the area does not zoom.
double factorOf(const RoomDesign& room, int area) {
  if (area < 1 || area > static_cast<int>(room.zoomFactors.size())) return 0;
  return room.zoomFactors[static_cast<std::size_t>(area - 1)];
}
}  // namespace

const Level::RoomZoom& Level::zoomOf(std::size_t room) const {
  static const RoomZoom none;
  return room < zooms_.size() ? zooms_[room] : none;
}

void Level::showZoomBlocker(bool shown) {
  if (auto s = child("stop_mc")) s->setVisible(shown);
}

// The level's "hit" child marks the point to centre. With that child at (300, 200) and a factor of
// 2, the picture moves to x = 1147/2 - 600 = -26.5 and y = 659/2 - 400 = -70.5. Without a picture
// or that child nothing moves.
void Level::zoomOnto(int area, double factor, double seconds) {
  auto pic = room();
  auto spot = child("hit" + std::to_string(area));
  if (!pic || !spot) return;
  ZoomTarget t = pcenterOn2(*pic, {spot->x(), spot->y()}, factor);
  // Tweening the scale reaches the target's width and height exactly, also
  // while a child of the picture is hidden or shown during the move.
  runtime().tweens().to(pic, seconds, {.x = t.x, .y = t.y, .scaleX = factor, .scaleY = factor});
}

// Returns the picture to the origin at its resting scale, or at 1 where sx_ or sy_ is unset.
// Without a picture it returns early and `done` is not run, so the caller's zoom state stays as it
// was.
void Level::zoomOut(std::function<void()> done) {
  auto pic = room();
  if (!pic) return;
  runtime().tweens().to(pic, kZoomOutSeconds,
                        {.x = 0.0, .y = 0.0, .scaleX = sx_.value_or(1.0), .scaleY = sy_.value_or(1.0)},
                        [alive = weak_from_this(), done = std::move(done)] {
                          // The callers' callbacks hold a bare `this`, so they may run only while
                          // the level still exists.
                          if (alive.lock() && done) done();
                        });
}

// An empty condition list means the room is not held, whatever holds() would answer for an empty
// list.
bool Level::heldAfterZoomOut(const RoomDesign& room) const {
  return !room.heldAfterZoomOutWhen.empty() && holds(room.heldAfterZoomOutWhen, nullptr);
}

// ---------------------------------------------------------------- any room

void Level::zoomIn(std::size_t r, int k) {
  if (r >= design_.rooms.size()) return;
  const RoomDesign& room = design_.rooms[r];
  double f = factorOf(room, k);
  if (f <= 0) return;
  if (auto back = child(room.backButton)) back->hide();
  RoomZoom& zoom = zooms_[r];
  zoom.area = k;
  zoom.factor = f;
  zoom.zoomed = true;
  showZoomBlocker(true);
  effect("zoom_in");
  zoomOnto(k, f, kZoomInSeconds);
  setAreasShown(room, false);
  runtime().clock().cancel(zoom.pending);
  zoom.pending = later(kEndOfZoomMs, [this, r, k] { zoomInEnded(r, k); });
}

void Level::zoomInEnded(std::size_t r, int k) {
  const RoomDesign& room = design_.rooms[r];
  zooms_[r].pending = {};
  showZoomBlocker(false);
  if (auto back = child(room.backButton)) back->show();
  if (auto to = room.leadsTo.find(k); to != room.leadsTo.end()) {
    effect("room");
    gotoAndStop(to->second);
    return;
  }
  if (auto hidden = room.hiddenWhileZoomed.find(k); hidden != room.hiddenWhileZoomed.end())
    if (auto pic = this->room())
      if (auto c = pic->child(hidden->second)) c->hide();
}

void Level::showHiddenWhileZoomed(const RoomDesign& room) {
  auto pic = this->room();
  if (!pic) return;
  for (const auto& [area, name] : room.hiddenWhileZoomed)
    if (auto c = pic->child(name)) c->show();
}

void Level::backFrom(std::size_t r) {
  if (r >= design_.rooms.size()) return;
  RoomZoom& zoom = zooms_[r];
  if (r != 0 && !zoom.zoomed) {
    effect("room");
    gotoAndStop(design_.rooms[0].label);
    return;
  }
  showHiddenWhileZoomed(design_.rooms[r]);
  runtime().clock().cancel(zoom.pending);
  zoom.pending = {};
  if (auto back = child(design_.rooms[r].backButton)) back->hide();
  effect("zoom_out");
  zoomOut([this, r] { zoomOutEnded(r); });
}

void Level::zoomOutEnded(std::size_t r) {
  if (r >= design_.rooms.size()) return;
  zooms_[r].zoomed = false;
  // A zoom-out that ends after its room was left has nothing to show.
  if (roomIndex() != static_cast<int>(r)) return;
  const RoomDesign& room = design_.rooms[r];
  bool held = heldAfterZoomOut(room);
  showZoomBlocker(held);
  if (r != 0)
    if (auto back = child(room.backButton)) back->setVisible(!held);
  setAreasShown(room, true);
}

// ---------------------------------------------------------------- scripted

void Level::zoomOutThen(const FollowUp& followUp) {
  showHiddenWhileZoomed(design_.rooms[0]);
  if (auto back = child(design_.rooms[0].backButton)) back->hide();
  showZoomBlocker(true);
  RoomZoom& zoom = zooms_[0];
  runtime().clock().cancel(zoom.pending);
  zoom.pending = {};
  effect("zoom_out");
  zoomOut([this, &followUp] {
    if (followUp.area == 0) {
      zoomOutEnded(0);
      return;
    }
    // The follow-up zoom-in: the areas stay hidden and the back button comes
    // back at its end, so that a later back press is an ordinary one.
    RoomZoom& main = zooms_[0];
    main.area = followUp.area;
    main.factor = followUp.factor;
    main.zoomed = true;
    effect("zoom_in");
    zoomOnto(followUp.area, followUp.factor, kZoomInSeconds);
    showZoomBlocker(false);
    main.pending = later(kEndOfZoomMs, [this, &followUp] {
      zooms_[0].pending = {};
      run(followUp.atEnd, nullptr);
      showZoomBlocker(false);
      if (auto back = child(design_.rooms[0].backButton)) back->show();
    });
  });
}

void Level::rezoom(int number) {
  if (roomIndex() != 0 || number < 1 || number > static_cast<int>(design_.rezooms.size())) return;
  zoomOutThen(design_.rezooms[static_cast<std::size_t>(number - 1)]);
}

void Level::pbackfunkctionk1() {
  if (roomIndex() != 1) return;
  showZoomBlocker(true);
  RoomZoom& side = zooms_[1];
  runtime().clock().cancel(side.pending);
  side.pending = {};
  effect("zoom_out");
  zoomOut([this] {
    showZoomBlocker(false);
    zoomOutEnded(1);
  });
}

}  // namespace engine
