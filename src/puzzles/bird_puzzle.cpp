/*
 * Toggles four birds between frames 1 and 2 and solves the puzzle when their frames match a fixed
 * pattern. Each click changes one bird's level flag and frame together and then tests all four, so
 * the order of the clicks does not matter. The test reads the frames on display, not the flags.
 */
#include "puzzles/bird_puzzle.hpp"

#include <array>
#include <string>

#include "engine/view_stack_level.hpp"
#include "engine/view_stack_link.hpp"
#include "engine/view_stack_sounds.hpp"

namespace puzzles {

using namespace engine::view_stack;

namespace {

std::string birdPath(int k) { return "birdStand" + std::to_string(k) + "/bird" + std::to_string(k); }

constexpr std::array<int, 4> kSolvedWings = {2, 1, 2, 1};  // frame 2: wings open

}  // namespace

void BirdPuzzle::birdWingsFunc1() {
  for (int k = 1; k <= 4; ++k) {
    auto bird = at(birdPath(k));
    bird->setHandCursor(true);
    bird->on(stage::EventType::Click, "wings", [this, k](stage::PointerEvent&) { birdWingsFunc2(k); });
  }
}

void BirdPuzzle::birdWingsFunc2(int bird) {
  ViewStack* level = viewStackOf(*this);
  if (!level) return;
  auto flag = "birdBoolean" + std::to_string(bird);
  bool open = level->flags().isSet(flag);
  effect(*this, "press");
  // `open` is the state before the click: a set flag shows frame 1 and is cleared below.
  at(birdPath(bird))->gotoAndStop(open ? 1 : 2);
  level->flags().set(flag, !open);
  birdWingsFunc3();
}

void BirdPuzzle::birdWingsFunc3() {
  ViewStack* level = viewStackOf(*this);
  if (!level) return;
  auto& flags = level->flags();
  // Until both flags are set, even the right arrangement does nothing; it is tested again only by
  // the next birdWingsFunc2().
  if (!flags.isSet("d35") || !flags.isSet("temp5")) return;
  for (int k = 1; k <= 4; ++k) {
    auto bird = find(birdPath(k));
    if (!bird || bird->currentFrame() != kSolvedWings[static_cast<std::size_t>(k - 1)]) return;
  }
  flags.set("birdBooleanFinal");
  effect(*this, "solved");
  for (int k = 1; k <= 4; ++k) at("birdStand" + std::to_string(k))->gotoAndStop(3);
  level->askForAdvert();
  // d12 keeps the item from being used up again if the check passes another time.
  if (!flags.isSet("d12")) {
    flags.set("d12");
    level->inventory().useUp(5, false);
  }
}

}  // namespace puzzles
