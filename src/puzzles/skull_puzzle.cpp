/*
 * Runs a puzzle of six skulls whose frames are swapped in pairs until they match a fixed order.
 * The doors' frame scripts place and wire the skulls, each click goes to skullSwappingFunc, and a
 * delayed skullSwappingFunc2 tests the result. A half-made choice lives in the level's flags: it
 * is read into a SwapChoice before a tap and written back after it. Once flag d27 is set,
 * setSkulls shows the solved frames and wires no clicks.
 */
#include "puzzles/skull_puzzle.hpp"

#include <array>
#include <string>
#include <vector>

#include "engine/selection_glows.hpp"
#include "engine/view_stack_level.hpp"
#include "engine/view_stack_link.hpp"
#include "engine/view_stack_sounds.hpp"
#include "puzzles/swap_choice.hpp"

namespace puzzles {

using namespace engine::view_stack;

namespace {

constexpr int kSkulls = 6;
constexpr double kTestDelayMs = 300;
// Indexed by skull number less one: skull1 must show frame 3, skull2 frame 5, skull6 frame 4.
// Unsolved skulls are set to their own number, so none starts on its winning frame.
constexpr std::array<int, kSkulls> kSolvedFrames = {3, 5, 1, 6, 2, 4};
constexpr const char* kDoors = "skullCupboard/skullCupboard1";

std::string skullName(int k) { return "skull" + std::to_string(k); }

stage::ClipPtr skullOf(ViewStack& level, int k) {
  return level.find(std::string(kDoors) + "/" + skullName(k));
}

bool arranged(const std::vector<stage::ClipPtr>& skulls) {
  // Must come before the loop, which uses k to index kSolvedFrames as well.
  if (skulls.size() != kSkulls) return false;
  for (std::size_t k = 0; k < skulls.size(); ++k)
    if (!skulls[k] || skulls[k]->currentFrame() != kSolvedFrames[k]) return false;
  return true;
}

// The level's flags keep the choice, so it outlasts a visit of the cupboard.
puzzles::SwapChoice skullChoice(const engine::LevelFlags& flags) {
  return {.tapped = flags.value("skullSwappingVar1"),
          .tappedFrame = flags.value("skullCurTarVar1"),
          .chosen = flags.value("skullSwappingVar2"),
          .chosenFrame = flags.value("skullCurTarVar2"),
          .waiting = flags.value("skullCount") >= 1};
}

void keepSkullChoice(engine::LevelFlags& flags, const puzzles::SwapChoice& c) {
  flags.setValue("skullSwappingVar1", c.tapped);
  flags.setValue("skullCurTarVar1", c.tappedFrame);
  flags.setValue("skullSwappingVar2", c.chosen);
  flags.setValue("skullCurTarVar2", c.chosenFrame);
  flags.setValue("skullCount", c.waiting ? 1 : 0);
}

}  // namespace

void SkullCupboardDoors::init() {
  addFrameScript(1, [this] { setSkulls(); });
  addFrameScript(2, [this] {
    runLater(*this, kOpenDelayMs, [this] { openTo(*this, 3); });  // skullCupboardFunc
  });
  addFrameScript(3, [this] { setSkulls(); });
}

void SkullCupboardDoors::setSkulls() {
  ViewStack* level = viewStackOf(*this);
  if (!level) return;
  bool solved = level->flags().isSet("d27");
  for (int k = 1; k <= kSkulls; ++k) {
    auto skull = find(skullName(k));
    if (!skull) continue;  // the closed doors show none
    skull->gotoAndStop(solved ? kSolvedFrames[static_cast<std::size_t>(k - 1)] : k);
    if (solved) continue;
    skull->setHandCursor(true);
    // The key "swap" must match the one skullSwappingFunc2 passes to off. The handler holds the
    // level, not these doors.
    skull->on(stage::EventType::Click, "swap", [level, k](stage::PointerEvent&) { skullSwappingFunc(*level, k); });
  }
  // A skull chosen on an earlier visit is still waiting: show it.
  if (!solved && level->flags().value("skullCount") == 1)
    if (auto waiting = find(skullName(level->flags().value("skullSwappingVar2")))) waiting->setGlow(engine::kIconGlow);
}

void skullSwappingFunc(ViewStack& level, int skull) {
  auto tapped = skullOf(level, skull);
  if (!tapped) return;
  auto choice = skullChoice(level.flags());
  bool swaps = choice.tap(skull, tapped->currentFrame());
  keepSkullChoice(level.flags(), choice);
  if (!swaps) {
    tapped->setGlow(engine::kIconGlow);
    effect(level.clip(), "select");
    return;
  }
  // Skull 1 on frame 1, then skull 3 on frame 3: skull 1 goes to 3 and skull 3 to 1, both now
  // right. Tapping the same skull twice only clears its glow, as both stored frames are equal.
  if (auto pending = skullOf(level, choice.chosen)) {
    pending->setGlow(std::nullopt);
    pending->gotoAndStop(choice.tappedFrame);
  }
  tapped->gotoAndStop(choice.chosenFrame);
  effect(level.clip(), "tile");
  // The test looks at these six skulls even when the player has left the
  // cupboard by then: the swap that put them right still counts.
  std::vector<stage::ClipPtr> skulls;
  for (int k = 1; k <= kSkulls; ++k) skulls.push_back(skullOf(level, k));
  if (arranged(skulls)) effect(level.clip(), "solved");
  ViewStack* lv = &level;
  // The list is copied into the task, since the local one is gone when the timer fires.
  runLater(level.clip(), kTestDelayMs, [lv, skulls] { skullSwappingFunc2(*lv, skulls); });
}

void skullSwappingFunc2(ViewStack& level, const std::vector<stage::ClipPtr>& skulls) {
  // Frames are read again here, so another swap made during the delay can undo the solution.
  // Passing also proves that no pointer in the list is null, which the loop below relies on.
  if (!arranged(skulls)) return;
  level.flags().set("d27");
  if (auto drawer = level.find("skullCupboard/skullCupboardDraw")) openTo(*drawer, 2);
  // Solved: the skulls stay as they are.
  for (auto& skull : skulls) skull->off(stage::EventType::Click, "swap");
}

}  // namespace puzzles
