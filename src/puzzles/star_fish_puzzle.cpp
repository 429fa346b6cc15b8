#include "puzzles/star_fish_puzzle.hpp"

#include <array>
#include <string>

#include "engine/selection_glows.hpp"
#include "engine/view_stack_level.hpp"
#include "engine/view_stack_link.hpp"
#include "engine/view_stack_sounds.hpp"

namespace puzzles {

using namespace engine::view_stack;

namespace {

constexpr std::array<int, 4> kSolvedFrames = {1, 3, 4, 2};

std::string starName(int k) { return "star" + std::to_string(k); }

}  // namespace

void StarFishPuzzle::init() {
  runLater(*this, 0, [this] { starFishPuzFunc1(); });
}

void StarFishPuzzle::starFishPuzFunc1() {
  ViewStack* level = viewStackOf(*this);
  if (!level || !level->flags().isSet("d13")) return;
  for (int k = 1; k <= 4; ++k) {
    auto star = at(starName(k));
    star->setHandCursor(true);
    star->on(stage::EventType::Click, "swap", [this, k](stage::PointerEvent&) { starFishPuzFunc2(k); });
  }
}

void StarFishPuzzle::starFishPuzFunc2(int star) {
  if (!choice_.tap(star, at(starName(star))->currentFrame())) {
    at(starName(star))->setGlow(engine::kIconGlow);  // shows which star waits for its partner
    effect(*this, "select");
    return;
  }
  auto first = at(starName(choice_.chosen));
  first->setGlow(std::nullopt);
  first->gotoAndStop(choice_.tappedFrame);
  at(starName(star))->gotoAndStop(choice_.chosenFrame);
  effect(*this, "tile");
  ViewStack* level = viewStackOf(*this);
  if (!level) return;
  if (arranged() && !level->flags().isSet("d14")) effect(*this, "solved");
  // The test belongs to the level: a player who leaves the door at once
  // still gets the swap that put the stars right. The puzzle is kept alive
  // for it, its stars showing the pictures they had when it was left.
  auto self = std::static_pointer_cast<StarFishPuzzle>(shared_from_this());
  runLater(level->clip(), kTestDelayMs, [self, level] { self->starFishPuzFunc3(*level); });
}

bool StarFishPuzzle::arranged() const {
  for (int k = 1; k <= 4; ++k) {
    auto star = find(starName(k));
    if (!star || star->currentFrame() != kSolvedFrames[static_cast<std::size_t>(k - 1)]) return false;
  }
  return true;
}

void StarFishPuzzle::starFishPuzFunc3(ViewStack& level) {
  if (!arranged()) return;
  auto& flags = level.flags();
  if (flags.isSet("d14")) return;
  flags.set("starFishFinalVar");
  flags.set("d14");
  level.inventory().useUp(10, false);
  level.showView("zs8");
  // The cupboard comes up open, as its flag shows it; its doors are heard.
  if (auto cupboard = level.find("starFishCupboard")) frameSound(*cupboard, 2);
  level.askForAdvert();
}

std::optional<std::string> StarFishPuzzle::field(std::string_view name) const {
  if (name == "starSwappingVar1") return std::to_string(choice_.tapped);
  if (name == "starSwappingVar2") return std::to_string(choice_.chosen);
  if (name == "starCurTarVar1") return std::to_string(choice_.tappedFrame);
  if (name == "starCurTarVar2") return std::to_string(choice_.chosenFrame);
  if (name == "starCount") return choice_.waiting ? "1" : "0";
  return std::nullopt;
}

}  // namespace puzzles
