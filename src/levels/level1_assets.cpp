/*
 * Walks the level's design and turns its tables, controls and strip layout into a list of paths
 * and frames. An empty path stands for the level's own clip, and an empty frame asks for the path
 * alone. Parts of the puzzles are written out near the end and have to be kept in step by hand.
 * Entries are not made unique: three container rows name `footPrintCupboard/footPrintDraw` at
 * frame 2, and each adds its own.
 */
#include <string>

#include "levels/level1.hpp"
#include "puzzles/skeleton_puzzle.hpp"

namespace levels {

using namespace engine::view_stack;

namespace {

constexpr const char* kLevel = "level1";

std::string withNumber(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

}  // namespace

std::vector<stage::AssetNeed> level1AssetNeeds() {
  // `level1Design()` fills `views`, so there is a value to dereference, and the design is static,
  // so these references outlive the call.
  const Design& design = *level1Design().views;
  const engine::StripLayout& strip = level1Design().strip;
  const Controls& controls = design.controls;
  std::vector<stage::AssetNeed> needs;
  auto need = [&](std::string path, std::string frame = {}) { needs.push_back({kLevel, std::move(path), std::move(frame)}); };
  // A rule with `frame(2)` asks for "2"; a look of another kind needs only the clip.
  auto lookNeed = [&](std::string_view path, Look look) {
    need(std::string(path), look.kind == LookKind::Frame ? std::to_string(look.frame) : std::string());
  };

  const std::string stripPath = std::string(strip.parent) + "/";
  for (auto& v : design.views) {
    need("", std::string(v.label));
    need("", std::to_string(v.frame));
  }
  // Hotspots are numbered from 1, so a room `bg2` with five targets asks for `bg2_hit1` to
  // `bg2_hit5`.
  for (auto& room : design.rooms)
    for (int n = 1; n <= static_cast<int>(room.targets.size()); ++n)
      need(std::string(room.room) + withNumber(controls.roomHotspot, n));
  for (auto& rule : design.lookRules) lookNeed(rule.path, rule.look);
  for (auto& c : design.containers) need(std::string(c.path), std::to_string(c.frame));
  for (auto& group : design.useHotspots)
    for (auto path : group.paths) need(std::string(path));
  for (auto& rule : design.useRules)
    for (auto& e : rule.effects) lookNeed(e.path, e.look);
  for (auto& check : design.groupChecks)
    if (!check.path.empty()) need(std::string(check.path), std::to_string(check.frame));
  for (auto& p : design.panelItems) {
    std::string panel = withNumber(controls.itemPanel, p.item);
    // With a part, one of the two carries frame 2: the panel if it turns itself, else the part. A
    // panel without a part is asked for with no frame.
    need(panel, p.turnsPanel && !p.part.empty() ? "2" : "");
    need(panel + "/" + withNumber(controls.itemPanelClose, p.item));
    if (!p.part.empty()) need(panel + "/" + std::string(p.part), p.turnsPanel ? "" : "2");
    if (!p.openedFlag.empty()) need(stripPath + withNumber(strip.icon, p.item), "2");
  }
  // The design has 10 slots but 20 items, so markers and icons need loops of their own.
  for (int i = 1; i <= strip.slots; ++i) need(stripPath + withNumber(strip.marker, i));
  for (int n = 1; n <= level1Design().itemCount; ++n) need(stripPath + withNumber(strip.icon, n));
  for (auto& room : design.rooms) need(std::string(room.arrow));
  for (auto& b : design.viewButtons) need(std::string(b.path));
  for (auto& o : design.delayedOpenings) need(std::string(o.path), std::to_string(o.frame));
  const std::string homePanel = std::string(controls.homePanel) + "/";
  for (auto c : {controls.back, controls.prevPage, controls.nextPage, controls.prevBlocked, controls.nextBlocked,
                 controls.home, controls.pause, controls.cover, controls.pausePanel})
    need(std::string(c));
  need(homePanel + std::string(controls.homeYes));
  need(homePanel + std::string(controls.homeNo));
  need("levelCompleted/txt");
  need(std::string(controls.mute), "2");
  // Frame 2 of the device comes from item 20's use rule above; `DoorDevice` goes on to frame 3 by
  // itself.
  need("device/device1", "3");
  for (int k = 1; k <= 5; ++k) need("snakePuz/snakePuz/snakePuz1/" + withNumber("s", k));
  need("snakePuz/snakePuz/snakePuz1", "3");
  for (int k = 1; k <= 4; ++k) {
    need("birdPuz/" + withNumber("birdStand", k) + "/" + withNumber("bird", k), "2");
    need("starFish/" + withNumber("star", k), "4");
  }
  for (int n = 1; n <= puzzles::SkeletonPuzzle::kBones; ++n) {
    need("skeletonPuz/" + withNumber("bone", n));
    need("skeletonPuz/" + withNumber("b", n));
    need("skeletonPuz/" + std::string(puzzles::SkeletonPuzzle::spotOf(n).area));
  }
  for (int k = 1; k <= 6; ++k) need("skullCupboard/skullCupboard1/" + withNumber("skull", k), "6");
  for (auto& step : design.tapOrder.steps) need(std::string(step.path), "2");
  return needs;
}

}  // namespace levels
