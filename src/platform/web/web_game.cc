#include "platform/web/web_game.hpp"

#include <emscripten.h>

#include <algorithm>

#include "platform/web/js_api.hpp"
#include "platform/web/touch_reach.hpp"
#include "stage/scene_signature.hpp"

namespace platform::web {

namespace {
constexpr const char* kAssets = "/assets";
// Where the runtime thinks stores live; the page keeps them by name.
constexpr const char* kDataDir = "/data";
// A frame whose play took this long (a level built, a room entered) shows
// what it made in the next frame: with the drawing of a new room's pictures
// on top, the two were one task long enough for a slow phone to stall.
constexpr double kLongPlayMs = 12;
}  // namespace

WebGame::WebGame(stage::Library library, stage::GameMaker make, std::uint64_t seed, bool test) {
  stage::RuntimeOptions ro;
  ro.assetDir = kAssets;
  ro.dataDir = kDataDir;
  ro.seed = seed;
  ro.headless = test;
  runtime_ = std::make_unique<stage::Runtime>(ro, std::move(library));
  if (!test) {
    // Under test what would reach the world is only recorded, as headless.
    runtime_->sound().setBackend(&sound_);
    runtime_->setLinkOpener(&links_);
  }
  game_ = make();
  game_->start(*runtime_);
  auto hooks = game_->hooks();
  hooks.shot = [this](const std::string& file, std::string&) {
    shot_ = file;
    return true;
  };
  automation_ = std::make_unique<stage::Automation>(*runtime_, std::move(hooks));
}

void WebGame::frame(double ms) {
  const double started = emscripten_get_now();
  // A stall (a hidden tab, a slow phone) must not fast-forward the game.
  runtime_->advance(std::clamp(ms, 0.0, 100.0));
  const bool longPlay = emscripten_get_now() - started > kLongPlayMs;
  if (pointerSeen_) updateCursor();
  bool changed = busy_;
  if (runtime_->stage().dirty()) {
    runtime_->stage().clearDirty();
    const stage::Rect view{0, 0, runtime_->format().width, runtime_->format().height};
    const std::uint64_t now = stage::sceneSignature(*runtime_->stage().root(), view);
    if (now != shown_) {
      shown_ = now;
      changed = true;
    }
  }
  if (changed) {
    // Never twice in a row, so that a game busy every frame is still drawn.
    deferred_ = longPlay && !deferred_;
    if (deferred_) busy_ = true;  // drawn by the next frame
    else draw();
  }
  if (exited()) ah_js_leave();
}

bool WebGame::draw() {
  runtime_->settle();
  busy_ = painter_.draw(*runtime_->stage().root());
  return busy_;
}

void WebGame::pointer(PointerKind kind, stage::Point at, stage::Point reach) {
  auto& st = runtime_->stage();
  // The whole touch moves as its press did, so that its release meets the
  // same control.
  if (kind == PointerKind::Down) {
    const stage::Point reached = reachedByTouch(st, at, reach);
    touchShift_ = {reached.x - at.x, reached.y - at.y};
  }
  const stage::Point p{at.x + touchShift_.x, at.y + touchShift_.y};
  if (kind == PointerKind::Up) touchShift_ = {};
  pointerSeen_ = true;
  switch (kind) {
    case PointerKind::Down:
      st.pointerMove(p);
      st.pointerDown(p);
      break;
    case PointerKind::Move: st.pointerMove(p); break;
    case PointerKind::Up: st.pointerUp(p); break;
  }
  updateCursor();
  if (exited()) ah_js_leave();
}

void WebGame::backKey() {
  runtime_->backKey();
  if (exited()) ah_js_leave();
}

void WebGame::setActive(bool active) { runtime_->setActive(active); }

std::string WebGame::control(const std::string& line) {
  auto answer = automation_->execute(line);
  // Once asked for, quitting stays asked for, whatever later lines answer.
  quit_ = quit_ || answer.quit;
  return answer.line();
}

std::optional<std::string> WebGame::takeShot() { return std::exchange(shot_, std::nullopt); }

void WebGame::updateCursor() {
  const bool hand = runtime_->stage().handCursorWanted();
  if (hand != hand_) {
    hand_ = hand;
    ah_js_set_hand(hand);
  }
}

}  // namespace platform::web
