/*
 * Lets the player drag loose bones onto a skeleton and keeps the progress in level flags and a
 * count, which outlive this clip. On init() the bones already flagged are put in place and the
 * others are wired later. A press starts a drag, and a release tests the bone against its own
 * area. Each release with a bone in hand also schedules the drawer check, which acts once the
 * count is seven.
 */
#include "puzzles/skeleton_puzzle.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/view_stack_level.hpp"
#include "engine/view_stack_link.hpp"
#include "engine/view_stack_sounds.hpp"
#include "stage/runtime.hpp"

namespace puzzles {

using namespace engine::view_stack;

namespace {

// Entry n - 1 belongs to bone n. Bones 3 and 4 share an area, as do 5 to 7, but each has its own
// flag, whose number can differ from the bone's: bone 2 sets skeletonVar4.
constexpr std::array<SkeletonPuzzle::BoneSpot, SkeletonPuzzle::kBones> kSpots = {{
    {"skeletonHit1", "skeletonVar1"},
    {"skeletonHit2", "skeletonVar4"},
    {"skeletonHit4", "skeletonVar2"},
    {"skeletonHit4", "skeletonVar3"},
    {"skeletonHit3", "skeletonVar5"},
    {"skeletonHit3", "skeletonVar6"},
    {"skeletonHit3", "skeletonVar7"},
}};

std::string looseBone(int n) { return "bone" + std::to_string(n); }
std::string placedBone(int n) { return "b" + std::to_string(n); }

}  // namespace

// A bone outside 1 to 7 throws std::out_of_range, including 0, the "none" value of dragged_.
SkeletonPuzzle::BoneSpot SkeletonPuzzle::spotOf(int bone) { return kSpots.at(static_cast<std::size_t>(bone - 1)); }

void SkeletonPuzzle::init() {
  ViewStack* level = viewStackOf(*this);
  for (int n = 1; n <= kBones; ++n)
    if (level && level->flags().isSet(spotOf(n).flag)) placeBone(n);
  // The releases of the dragged bone end here, wherever in the puzzle the pointer is let go.
  on(stage::EventType::Release, "release", [this](stage::PointerEvent&) { releaseCheck(); });
  runLater(*this, 0, [this] { skeletonPuzFunc1(); });
}

void SkeletonPuzzle::skeletonPuzFunc1() {
  ViewStack* level = viewStackOf(*this);
  // If this fails, no loose bone gets its press handler, and init() does not try again.
  if (!level || !level->flags().isSet("d4") || level->currentView() != "zs2") return;
  for (int n = 1; n <= kBones; ++n) {
    auto bone = at(looseBone(n));
    if (level->flags().isSet(spotOf(n).flag)) continue;
    bone->setHandCursor(true);
    bone->on(stage::EventType::Press, "drag", [this, n](stage::PointerEvent&) { formSkeletonFunc1(n); });
  }
}

void SkeletonPuzzle::formSkeletonFunc1(int bone) {
  auto b = at(looseBone(bone));
  if (!b->visible()) return;
  dragged_ = bone;
  effect(*this, "select");
  // The bone that follows the pointer goes beneath the other loose bones: a
  // tap on one of them then takes that one, and the first stays where it is.
  std::size_t lowest = children().size();
  // With the loose bones at child indexes 5 to 11, a pressed bone at 9 moves to 5 and those at 5
  // to 8 move up one. The bone's own index counts too, so removing it never shifts `lowest`.
  for (int n = 1; n <= kBones; ++n) {
    auto other = find(looseBone(n));
    if (!other) continue;
    auto it = std::find(children().begin(), children().end(), other);
    lowest = std::min(lowest, static_cast<std::size_t>(it - children().begin()));
  }
  if (lowest < children().size()) {
    removeChild(b);
    addChildAt(b, lowest);
  }
  auto& st = runtime().stage();
  if (b->parent()) {
    // The pointer is in stage coordinates, while a position is relative to the parent.
    auto p = b->parent()->stageToLocal(st.pointer());
    b->setPosition(p.x, p.y);
  }
  st.startDrag(b, true);
}

void SkeletonPuzzle::releaseCheck() {
  ViewStack* level = viewStackOf(*this);
  if (!level || dragged_ == 0) return;
  int n = dragged_;
  auto bone = at(looseBone(n));
  auto spot = spotOf(n);
  // A miss leaves dragged_ set and does not stop the drag, so the next release tests the same bone
  // again unless another was pressed.
  if (bone->hitTestObject(*at(spot.area)) && !level->flags().isSet(spot.flag)) {
    level->flags().set(spot.flag);
    runtime().stage().stopDrag();
    dragged_ = 0;
    effect(*this, "bone");
    placeBone(n);
    // Counted only when the flag was unset, so a bone never adds more than one.
    int placed = level->flags().value("skeletonCount") + 1;
    level->flags().setValue("skeletonCount", placed);
    // The last bone completes the skeleton now; its drawer opens after the check.
    if (placed == kBones) effect(*this, "solved");
  }
  // Scheduled on the level's clip and without capturing `this`, so the check does not need the
  // puzzle to last.
  runLater(level->clip(), kCheckDelayMs, [level] { openSkeletonDrawFunc(*level); });
}

// Serves both a restored and a newly dropped bone: the placed bone is a separate clip made opaque,
// and the loose one is hidden and takes no more presses.
void SkeletonPuzzle::placeBone(int bone) {
  at(placedBone(bone))->setAlpha(1);
  auto loose = at(looseBone(bone));
  loose->off(stage::EventType::Press, "drag");
  loose->setMouseEnabled(false);
  loose->hide();
}

std::optional<std::string> SkeletonPuzzle::field(std::string_view name) const {
  if (name == "draggedBone") return dragged_ ? looseBone(dragged_) : "none";
  return std::nullopt;
}

void openSkeletonDrawFunc(ViewStack& level) {
  auto& flags = level.flags();
  if (flags.value("skeletonCount") != SkeletonPuzzle::kBones) return;
  flags.set("skeletonFinalVar");
  if (auto drawer = level.find("skeletonDraw")) openTo(*drawer, 2);
  // Two checks can both find seven, as when a miss comes less than 300 ms before the last hit; d11
  // lets only the first use up the item and ask for the advert.
  if (!flags.isSet("d11")) {
    flags.set("d11");
    level.inventory().useUp(4, false);
    level.askForAdvert();
  }
}

}  // namespace puzzles
