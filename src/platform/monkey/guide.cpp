/*
 * Turns one weighted draw into pointer, back key or clock calls on the running game, and returns a
 * text of what was done. Moves aimed at a clip return an empty string when they find nothing to
 * tap, and step() then plays random input instead. Every pointer down goes through press(), so the
 * observer hears of it before the game does. All draws share one generator: adding, dropping or
 * reordering one changes what a seed plays.
 */
#include "platform/monkey/guide.hpp"

#include <algorithm>
#include <numeric>

#include "platform/headless.hpp"
#include "shell/house_card.hpp"
#include "stage/automation.hpp"
#include "stage/runtime.hpp"

namespace platform::monkey {
namespace {

// Longest wait for a timer before the monkey gives up on it.
constexpr double kLongestTimerWaitMs = 20000;

std::string formatPoint(stage::Point p) { return stage::formatNumber(p.x) + " " + stage::formatNumber(p.y); }

}  // namespace

bool Guide::inStrip(const View& view, const Pressable& p) const {
  if (p.place == "shell" || !view.level) return false;
  // The slash keeps out the strip itself and names that merely start the same: for a strip "bag",
  // "bag/key" counts, "bag" and "bags/key" do not.
  return std::any_of(landmarks_.itemStrips.begin(), landmarks_.itemStrips.end(),
                     [&](const std::string& s) { return p.path.starts_with(s + "/"); });
}

Move Guide::draw() {
  int total = std::accumulate(std::begin(kMoveOdds), std::end(kMoveOdds), 0,
                              [](int sum, const MoveOdds& o) { return sum + o.weight; });
  // The weights add up to 100. A pick of 41 passes TapReachable (41 - 34 = 7) and Drag (7 - 6 =
  // 1), then lands in UseItem, as 1 < 8.
  int pick = static_cast<int>(rng_() % static_cast<unsigned>(total));
  for (const auto& o : kMoveOdds) {
    if (pick < o.weight) return o.move;
    pick -= o.weight;
  }
  return Move::RandomInput;
}

void Guide::press(HeadlessGame& game, const View& view, stage::Point p) {
  auto& st = game.runtime().stage();
  // The hit test runs before the pointer goes down, since the press may change what lies under the
  // point.
  observer_.pressing(view, st.hitTest(p).get());
  st.pointerDown(p);
}

std::string Guide::step(HeadlessGame& game, const View& view, const std::vector<Pressable>& shown) {
  std::string did;
  switch (draw()) {
    case Move::RandomInput: return randomInput(game, view);
    case Move::TapReachable: {
      std::vector<const Pressable*> all;
      for (const auto& p : shown) all.push_back(&p);
      did = tapOne(game, view, all);
      break;
    }
    case Move::Drag: did = drag(game, view, shown); break;
    case Move::UseItem: did = useItem(game, view, shown); break;
    case Move::CloseCard: did = tapNamed(game, view, view.main, {std::string(shell::HouseCard::kCloseButton)}); break;
    case Move::ZoomOut:
      did = tapNamed(game, view, view.level, landmarks_.zoomOuts);
      break;
    case Move::Back:
      game.runtime().backKey();
      return "key back";
    case Move::WaitForTimer: return waitForTimer(game);
    case Move::Lantern: did = tapNamed(game, view, view.main, {"hint_btn"}); break;
  }
  if (did.empty()) return randomInput(game, view);
  // A player looks at what the tap did before the next one, or not.
  if (rng_() % 2 == 0) {
    double ms = millis(1500);
    game.runtime().advance(ms);
    did += "; wait " + stage::formatNumber(ms);
  }
  return did;
}

std::string Guide::randomInput(HeadlessGame& game, const View& view) {
  auto& rt = game.runtime();
  // Points reach 20 units past each edge, so some input falls outside the stage.
  std::uniform_real_distribution<double> px(-20, rt.format().width + 20), py(-20, rt.format().height + 20);
  int kind = static_cast<int>(rng_() % 100);
  stage::Point p{px(rng_), py(rng_)};
  if (kind < 35) {
    rt.stage().pointerMove(p);
    press(game, view, p);
    if (rng_() % 4 == 0) rt.advance(millis(300));
    rt.stage().pointerUp(p);
    return "tap " + formatPoint(p);
  }
  if (kind < 45) {
    // No release follows: the pointer stays down until a later input lifts it.
    press(game, view, p);
    return "down " + formatPoint(p);
  }
  if (kind < 55) {
    rt.stage().pointerMove(p);
    return "move " + formatPoint(p);
  }
  if (kind < 62) {
    rt.stage().pointerUp(p);
    return "up " + formatPoint(p);
  }
  if (kind < 98) {
    double ms = millis(2500);
    rt.advance(ms);
    return "wait " + stage::formatNumber(ms);
  }
  rt.backKey();
  return "key back";
}

std::string Guide::tapOne(HeadlessGame& game, const View& view, const std::vector<const Pressable*>& among) {
  auto& st = game.runtime().stage();
  // Each try draws from the whole list again, so the same clip can come up twice and an empty
  // answer does not prove that none is reachable.
  for (int attempt = 0; attempt < 4 && !among.empty(); ++attempt) {
    const Pressable& p = *among[below(among.size())];
    std::string why;
    auto at = game.automation().tapPoint(p.clip, why);
    if (!at) continue;
    st.pointerMove(*at);
    press(game, view, *at);
    st.pointerUp(*at);
    return std::string("tap ") + (p.place == "shell" ? "" : "@level/") + p.path;
  }
  return {};
}

std::string Guide::drag(HeadlessGame& game, const View& view, const std::vector<Pressable>& shown) {
  if (shown.empty()) return {};
  auto& rt = game.runtime();
  auto& st = rt.stage();
  const Pressable& from = shown[below(shown.size())];
  std::string why;
  auto start = game.automation().tapPoint(from.clip, why);
  if (!start) return {};
  // Towards another thing on the screen: where a dragged piece may belong.
  const Pressable& to = shown[below(shown.size())];
  // The target may be the same clip again. Its centre is taken before the press, which may move
  // things.
  stage::Rect b = to.clip->stageBounds();
  stage::Point end{b.x + b.w / 2, b.y + b.h / 2};
  st.pointerMove(*start);
  press(game, view, *start);
  // Two to eight moves, each followed by 16 to 55 ms of game time. With four, a drag from x 100 to
  // 300 passes 150, 200, 250 and 300.
  int moves = 2 + static_cast<int>(below(7));
  for (int i = 1; i <= moves; ++i) {
    double t = static_cast<double>(i) / moves;
    st.pointerMove({start->x + (end.x - start->x) * t, start->y + (end.y - start->y) * t});
    rt.advance(16 + millis(40));
  }
  st.pointerUp(end);
  return "drag @" + from.path + " to " + formatPoint(end);
}

std::string Guide::useItem(HeadlessGame& game, const View& view, const std::vector<Pressable>& shown) {
  std::vector<const Pressable*> icons, hotspots;
  for (const auto& p : shown)
    if (inStrip(view, p)) icons.push_back(&p);
  std::string took = tapOne(game, view, icons);
  if (took.empty()) return {};
  game.runtime().advance(millis(400));
  // The view may have changed with the pick; use it on what shows now.
  View now = viewOf(game);
  std::vector<Pressable> again = pressables(now);
  for (const auto& p : again)
    if (p.place != "shell" && !inStrip(now, p)) hotspots.push_back(&p);
  std::string used = tapOne(game, now, hotspots);
  // A pick with no use after it is still reported, as an empty string would make step() add a
  // random input.
  return took + (used.empty() ? "" : "; " + used);
}

std::string Guide::tapNamed(HeadlessGame& game, const View& view, const stage::ClipPtr& within,
                            const std::vector<std::string>& names) {
  // Earlier names win; a later one is tried only when those before it are not shown or could not
  // be tapped.
  for (const auto& name : names) {
    auto c = shownNamed(within, name);
    if (!c) continue;
    Pressable p{c, view.placeOf(*c), view.pathOf(*c)};
    std::string did = tapOne(game, view, {&p});
    if (!did.empty()) return did;
  }
  return {};
}

std::string Guide::waitForTimer(HeadlessGame& game) {
  auto& rt = game.runtime();
  stage::Micros due = rt.clock().nextDue();
  double ms = 1000;
  // The clock counts microseconds, advance() takes milliseconds: now 2,000,000 and due 2,500,000
  // give 500 + 1 = 501 ms, just past the timer. A negative due time leaves the wait at one second.
  if (due >= 0) ms = std::min(kLongestTimerWaitMs, static_cast<double>(due - rt.clock().now()) / 1000.0 + 1);
  rt.advance(ms);
  return "wait " + stage::formatNumber(ms);
}

}  // namespace platform::monkey
