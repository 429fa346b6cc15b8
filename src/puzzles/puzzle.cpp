/*
 * Holds what the puzzle kinds share: wiring pieces, testing for success and running the outcome. A
 * kind handles its own presses and passes its arrangement to check(), which lets succeed() run at
 * most once.
 */
#include "puzzles/puzzle.hpp"

#include "engine/level.hpp"
#include "stage/runtime.hpp"

namespace puzzles {

namespace {
// wirePiece() adds the handler under this key and succeed() removes it by the same key.
constexpr const char* kPressKey = "click_fun";
}

int frameOf(const std::shared_ptr<stage::Clip>& piece) { return piece ? piece->currentFrame() : 0; }

void Puzzle::wirePiece(const std::shared_ptr<stage::Clip>& piece, std::function<void(int)> onPress, int number) {
  if (!piece) return;
  piece->setMouseEnabled(true);
  piece->setHandCursor(true);
  // The weak pointer keeps a late press from reaching a destroyed puzzle. It is empty until a
  // shared_ptr owns the puzzle, so wiring from a constructor would give dead handlers.
  piece->on(stage::EventType::Press, kPressKey,
            [alive = weak_from_this(), onPress = std::move(onPress), number](stage::PointerEvent&) {
              if (alive.lock()) onPress(number);
            });
  wired_.push_back(piece);
}

void Puzzle::wireAfter(double ms, std::function<void()> wire) {
  if (ms <= 0) {
    wire();
    return;
  }
  runtime().clock().setTimeout(ms, [alive = weak_from_this(), wire = std::move(wire)] {
    if (alive.lock()) wire();
  });
}

void Puzzle::check(bool arranged) {
  // Unmet needs leave solved_ false, so a later move can still succeed.
  if (solved_ || !arranged) return;
  engine::Level* level = engine::levelOf(*this);
  if (!level || !level->holds(outcome_.needs, this)) return;
  succeed();
}

void Puzzle::pieceSound(const std::string& name) {
  if (hasRuntime()) runtime().sound().effect(name);
}

void Puzzle::succeed() {
  // Set before anything else runs, so accepting() and check() already refuse whatever the steps
  // below may trigger.
  solved_ = true;
  pieceSound("solved");
  for (auto& w : wired_) {
    auto piece = w.lock();
    if (!piece) continue;
    piece->off(stage::EventType::Press, kPressKey);
    if (!outcome_.keepsHandCursor) piece->setHandCursor(false);
  }
  engine::Level* level = engine::levelOf(*this);
  if (!level) return;
  level->run(outcome_.immediate, this);
  // The delayed effects act on the level as it is when they fire, also if
  // the player has left the room and this puzzle is gone.
  level->run(engine::after(outcome_.delayMs, outcome_.effects), this);
  level->askInterstitial();
}

std::optional<std::string> Puzzle::field(std::string_view name) const {
  if (name == "solved") return solved_ ? "true" : "false";
  return std::nullopt;
}

}  // namespace puzzles
