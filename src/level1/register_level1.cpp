/*
 * Ties the level's code to its artwork in two ways: it binds factories for the level and its clip
 * classes to symbols, and it lists the paths and frames that the code and tables address. The list
 * grows through one helper, which stamps each entry with the level's symbol. An empty path means
 * the level's own clip, and an empty frame asks for the path alone. Entries drawn from the tables
 * come first, followed by names spelled out here, with loops for the numbered clips.
 */
#include "level1/register_level1.hpp"

#include <string>

#include "level1/bird_puzzle.hpp"
#include "level1/content.hpp"
#include "level1/exit_clips.hpp"
#include "level1/level1.hpp"
#include "level1/skeleton_puzzle.hpp"
#include "level1/skull_puzzle.hpp"
#include "level1/snake_puzzle.hpp"
#include "level1/star_fish_puzzle.hpp"
#include "stage/runtime.hpp"

namespace level1 {

namespace {

// Serves both as the symbol `Level1` is bound to and as the first field of each need, so the two
// cannot drift apart.
constexpr const char* kLevel = "level1";

template <class T>
void bind(stage::Runtime& rt, const char* symbol) {
  rt.registerClass(symbol, [] { return std::make_shared<T>(); });
}

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

void registerLevel1Classes(stage::Runtime& rt) {
  bind<Level1>(rt, kLevel);
  bind<SnakeSwapPuzzle>(rt, "snakeSwapPuz");
  bind<BirdPuzzle>(rt, "BirdPuzClass");
  bind<SkeletonPuzzle>(rt, "SkeletonPuzClass");
  bind<StarFishPuzzle>(rt, "StarFishPuz");
  bind<SkullCupboardDoors>(rt, "l1_skull_doors");
  bind<DoorDevice>(rt, "l1_door_device");
  bind<ExitDoor>(rt, "l1_exit_door");
}

std::vector<stage::AssetNeed> level1AssetNeeds() {
  std::vector<stage::AssetNeed> needs;
  auto need = [&](std::string path, std::string frame = {}) { needs.push_back({kLevel, std::move(path), std::move(frame)}); };
  auto lookNeed = [&](std::string_view path, Look look) {
    need(std::string(path), look.kind == LookKind::Frame ? std::to_string(look.frame) : std::string());
  };

  for (auto& v : views()) {
    need("", std::string(v.label));
    need("", std::to_string(v.frame));
  }
  for (auto room : {"bg1", "bg2"})
    for (int n = 1; n <= hotspotCount(room); ++n) need(std::string(room) + "_hit" + std::to_string(n));
  for (auto& rule : lookRules()) lookNeed(rule.path, rule.look);
  for (auto& c : containers()) need(std::string(c.path), std::to_string(c.frame));
  for (auto& group : useHotspots())
    for (auto path : group.paths) need(std::string(path));
  for (auto& rule : useRules())
    for (auto& e : rule.effects) lookNeed(e.path, e.look);
  // A check without a clip is skipped; its empty path would ask for the frame on the level itself.
  for (auto& check : groupChecks())
    if (!check.path.empty()) need(std::string(check.path), std::to_string(check.frame));
  for (auto& p : panelItems()) {
    std::string panel = numbered("panelMc", p.item);
    // When the panel itself turns to show its part, the panel needs frame 2 and the part only has
    // to exist; otherwise the part needs frame 2. Without a part, the panel is needed with no
    // frame.
    need(panel, p.turnsPanel && !p.part.empty() ? "2" : "");
    need(panel + "/" + numbered("closeMc", p.item));
    if (!p.part.empty()) need(panel + "/" + std::string(p.part), p.turnsPanel ? "" : "2");
    if (!p.openedFlag.empty()) need("inventory/" + numbered("obj", p.item), "2");
  }
  for (int i = 1; i <= Inventory::kSlots; ++i) need("inventory/" + numbered("pos", i));
  for (int n = 1; n <= Inventory::kItems; ++n) need("inventory/" + numbered("obj", n));
  for (auto c : {"prevBtn", "nextBtn", "bck_btn", "prevInv", "nextInv", "phit", "nhit", "homeMc", "pauseMc",
                 "homePanelMc/yes_btn", "homePanelMc/no_btn", "stopPanel", "pause_mc", "levelCompleted/txt",
                 "starFishHit", "doorHit"})
    need(c);
  need("sound_btn/mute", "2");
  need("finalDoor", "2");
  need("device/device1", "3");
  for (int k = 1; k <= 5; ++k) need("snakePuz/snakePuz/snakePuz1/" + numbered("s", k));
  need("snakePuz/snakePuz/snakePuz1", "3");
  // Birds and stars share the loop as there are four of each: k = 3 asks for
  // `birdPuz/birdStand3/bird3` at frame 2 and `starFish/star3` at frame 4.
  for (int k = 1; k <= 4; ++k) {
    need("birdPuz/" + numbered("birdStand", k) + "/" + numbered("bird", k), "2");
    need("starFish/" + numbered("star", k), "4");
  }
  for (int n = 1; n <= SkeletonPuzzle::kBones; ++n) {
    need("skeletonPuz/" + numbered("bone", n));
    need("skeletonPuz/" + numbered("b", n));
    need("skeletonPuz/" + std::string(SkeletonPuzzle::spotOf(n).area));
  }
  for (int k = 1; k <= 6; ++k) need("skullCupboard/skullCupboard1/" + numbered("skull", k), "6");
  for (auto& step : animalOrder().steps) need(std::string(step.path), "2");
  return needs;
}

}  // namespace level1
