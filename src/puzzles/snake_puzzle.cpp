#include "puzzles/snake_puzzle.hpp"

#include <string>

#include "engine/view_stack_level.hpp"
#include "engine/view_stack_link.hpp"
#include "engine/view_stack_sounds.hpp"

namespace puzzles {

using namespace engine::view_stack;

namespace {

bool isPair(int a, int b, int x, int y) { return (a == x && b == y) || (a == y && b == x); }

}  // namespace

void SnakeSwapPuzzle::solvePuz1() {
  for (int k = 1; k <= 5; ++k) {
    auto segment = at("snakePuz/snakePuz1/s" + std::to_string(k));
    segment->setHandCursor(true);
    segment->on(stage::EventType::Click, "swap", [this, k](stage::PointerEvent&) { solvePuz2(k); });
  }
}

void SnakeSwapPuzzle::solvePuz2(int segment) {
  if (count_ < 1) {
    click2_ = segment;
    count_ = 1;
    effect(*this, "select");
    return;
  }
  click1_ = segment;
  count_ = 0;
  auto snake = at("snakePuz/snakePuz1");
  if (isPair(click1_, click2_, 1, 5)) {
    snakePuzVar1_ = true;
    effect(*this, "tile");
    snake->gotoAndStop(2);
  } else if (isPair(click1_, click2_, 2, 3) && snakePuzVar1_) {
    effect(*this, "tile");
    effect(*this, "solved");
    snake->gotoAndStop(3);
    ViewStack* level = viewStackOf(*this);
    if (!level) return;
    // The flag is the level's: it is set even when the player has left the
    // case by then, and the case is opened only if it is still shown.
    std::weak_ptr<stage::Clip> self = weak_from_this();
    runLater(level->clip(), kOpenDelayMs, [level, self] {
      level->flags().set("snakePuzVar2");
      if (auto puzzle = self.lock()) static_cast<SnakeSwapPuzzle&>(*puzzle).openSnakePuzCupboard();
      level->askForAdvert();
    });
  } else {
    click1_ = click2_ = 0;
    effect(*this, "refuse");  // not a pair that moves: the snake stays as it is
  }
}

void SnakeSwapPuzzle::openSnakePuzCupboard() { openTo(*at("snakePuz"), 2); }

std::optional<std::string> SnakeSwapPuzzle::field(std::string_view name) const {
  if (name == "count") return std::to_string(count_);
  if (name == "click1") return std::to_string(click1_);
  if (name == "click2") return std::to_string(click2_);
  if (name == "snakePuzVar1") return snakePuzVar1_ ? "true" : "false";
  return std::nullopt;
}

}  // namespace puzzles
