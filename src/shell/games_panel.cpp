/*
 * Drives a scrolling list of links with two arrows and a close button. Frame 1 runs setUp, which
 * copies the links from an owner further up the clip tree and wires the buttons and tiles. An
 * arrow press goes through step, which tweens the list while a timer keeps updating which tiles
 * are visible. movePanVar_ locks both arrows until the tween ends.
 */
#include "shell/games_panel.hpp"

#include "shell/alive.hpp"
#include "stage/runtime.hpp"

namespace shell {
namespace {

// The window of the panel art that the list shows through, with the part of
// the frame a tile may cover, in the panel's units.
constexpr double kWindowTop = -236, kWindowBottom = 236;

}  // namespace

void GamesPanel::init() {
  addFrameScript(1, [this] { setUp(); });
}

void GamesPanel::setUp() {
  movePanVar_ = false;
  // The nearest ancestor that is a GamesPanelOwner supplies the links; they shift up by one so
  // that link1 reads slot 1.
  for (const Clip* p = parent(); p; p = p->parent()) {
    if (auto* owner = dynamic_cast<const GamesPanelOwner*>(p)) {
      const auto& links = owner->moreGames();
      for (std::size_t i = 0; i < links.size(); ++i) linkArray_[i + 1] = links[i];
      break;
    }
  }
  auto& tweens = runtime().tweens();
  auto up = at("up_mc"), down = at("down_mc");
  up->setHandCursor(true);
  down->setHandCursor(true);
  up->on(stage::EventType::Press, "upPressed", [this](stage::PointerEvent&) { upPressed(); });
  down->on(stage::EventType::Press, "downPressed", [this](stage::PointerEvent&) { downPressed(); });
  tweens.pulse(up, 1.2, 0.5, 0.2);
  tweens.pulse(down, 1.2, 0.5, 0.2);
  down->hide();
  auto list = at("clip_mc");
  for (int n = 1; n <= Settings::kMoreGames; ++n) {
    auto tile = list->find("link" + std::to_string(n));
    if (!tile) continue;
    if (auto title = tile->find("title")) title->setText(linkArray_[static_cast<std::size_t>(n)].title);
    tile->setHandCursor(true);
    tile->setMouseChildren(false);
    tile->on(stage::EventType::Press, "openLink", [this, n](stage::PointerEvent&) {
      // Looked up at the press, not when wired; a tile with an empty url does nothing.
      const auto& url = linkArray_[static_cast<std::size_t>(n)].url;
      if (!url.empty()) runtime().openLink(url);
    });
  }
  auto closer = at("close_mc");
  closer->setHandCursor(true);
  closer->on(stage::EventType::Press, "close", [this](stage::PointerEvent&) { close(); });
  showTilesInWindow();
}

void GamesPanel::upPressed() {
  auto list = at("clip_mc");
  double y = list->y();
  // A press during a step is ignored whole, the arrows included.
  if (y <= -1000 || movePanVar_) return;
  at("down_mc")->show();
  step(-kStep);
  // y is still the position before the step: from -910 the list goes to -1072, where the next
  // press up would be refused, so the arrow goes.
  if (y < -900) {
    at("down_mc")->show();
    at("up_mc")->hide();
  }
}

void GamesPanel::downPressed() {
  auto list = at("clip_mc");
  double y = list->y();
  if (y >= 1030 || movePanVar_) return;
  at("up_mc")->show();
  step(kStep);
  if (y > 1000) {
    at("down_mc")->hide();
    at("up_mc")->show();
  }
}

void GamesPanel::step(double dy) {
  auto list = at("clip_mc");
  movePanVar_ = true;
  auto& clock = runtime().clock();
  clock.cancel(follow_);
  // Runs once per stage frame, so at 25 frames a second every 40 ms.
  follow_ = clock.setInterval(1000.0 / runtime().format().frameRate, whileAlive(*this, [this] { showTilesInWindow(); }));
  runtime().tweens().to(list, 0.5, {.y = list->y() + dy}, whileAlive(*this, [this] {
    movePanVar_ = false;
    // The timer stops first, then one last pass settles the tiles at the final position.
    runtime().clock().cancel(follow_);
    showTilesInWindow();
  }));
}

void GamesPanel::showTilesInWindow() {
  auto list = find("clip_mc");
  if (!list) return;
  for (auto& tile : list->children()) {
    if (tile->name().rfind("link", 0) != 0) continue;
    double top = list->y() + tile->y() * list->scaleY();
    double bottom = top + tile->height() * list->scaleY();
    // A tile must fit whole, give or take half a unit. One spanning 100 to 250 is hidden; a step
    // up of 162 brings it to -62 to 88 and it shows.
    tile->setVisible(top >= kWindowTop - 0.5 && bottom <= kWindowBottom + 0.5);
  }
}

void GamesPanel::open() { runtime().tweens().to(shared_from_this(), 0.7, {.y = kOpenY}); }

void GamesPanel::close() { runtime().tweens().to(shared_from_this(), 0.7, {.y = kClosedY}); }

std::optional<std::string> GamesPanel::field(std::string_view name) const {
  if (name == "movePanVar") return movePanVar_ ? "true" : "false";
  return std::nullopt;
}

}  // namespace shell
