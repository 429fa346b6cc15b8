// Level 1's way to its exit, step by step, and the map of its views.
//
// The level is read only through its fields and clip paths, as the
// automation protocol answers them, so the table holds whatever code runs
// the level underneath.
#include "levels/level_hints.hpp"

#include <array>
#include <charconv>
#include <string>

namespace levels {

using namespace engine::hints;

namespace {

// The items that open a close-up panel of their own, `panelMcN`.
constexpr std::array kPanelItems{4, 5, 10, 11, 19};
constexpr double kPanelOpenY = 318, kPanelClosedY = 1500;

std::string panel(int item) { return "panelMc" + std::to_string(item); }
std::string icon(int item) { return "inventory/obj" + std::to_string(item); }

// The close-ups each room hotspot `bgR_hitN` opens, in the order of N.
struct Room {
  const char* label;
  std::vector<const char*> closeUps;
};

const std::array<Room, 2> kRooms{{
    {"bg1", {"zs1", "zs2", "zs6", "zs11", "zs18", "zs10", "zs7"}},
    {"bg2", {"zs16", "zs4", "zs8", "zs13", "zs12"}},
}};

std::vector<Way> level1Ways() {
  std::vector<Way> ways{{"bg1", "bg2", "nextBtn"}, {"bg2", "bg1", "prevBtn"}};
  for (const Room& room : kRooms)
    for (std::size_t i = 0; i < room.closeUps.size(); ++i) {
      std::string hotspot = std::string(room.label) + "_hit" + std::to_string(i + 1);
      ways.push_back({room.label, room.closeUps[i], hotspot});
      ways.push_back({room.closeUps[i], room.label, "bck_btn"});
    }
  // The star-fish puzzle sits behind its cupboard, the door's device beside
  // the door; back from the puzzle skips the cupboard.
  ways.push_back({"zs8", "zs9", "starFishHit"});
  ways.push_back({"zs9", "bg2", "bck_btn"});
  ways.push_back({"zs18", "zs17", "doorHit"});
  ways.push_back({"zs17", "zs18", "bck_btn"});
  for (int item : kPanelItems) {
    ways.push_back({"", panel(item), icon(item), item});
    ways.push_back({panel(item), "", panel(item) + "/closeMc" + std::to_string(item)});
  }
  return ways;
}

int number(const std::optional<std::string>& text) {
  int n = 0;
  if (!text) return 0;
  auto r = std::from_chars(text->data(), text->data() + text->size(), n);
  return r.ec == std::errc() ? n : 0;
}

// The open panel is the one risen highest: while one slides down another may
// already be on its way up.
std::string openPanel(const LevelState& level) {
  if (level.field("panelVar") != "true") return {};
  std::string open;
  double highest = kPanelClosedY;
  for (int item : kPanelItems)
    if (auto y = level.y(panel(item)); y && *y < highest) {
      highest = *y;
      open = panel(item);
    }
  return open;
}

Standing level1Standing(const LevelState& level) {
  return {level.field("currentLabel").value_or(""), openPanel(level), number(level.field("dummy"))};
}

// Paused, asked whether to leave, or a panel still sliding: taps would land
// on the overlay or miss the panel.
bool level1Busy(const LevelState& level) {
  if (level.visible("stopPanel")) return true;
  for (int item : kPanelItems)
    if (auto y = level.y(panel(item)); y && *y > kPanelOpenY + 0.5 && *y < kPanelClosedY - 0.5) return true;
  return false;
}

// The pick-ups `thingN` under `holder`, N from `first` to `last`, each
// taken once `opened` holds.
void takeAll(std::vector<Step>& steps, const std::string& view, const std::string& holder, int first, int last,
             const Check& opened) {
  for (int n = first; n <= last; ++n)
    steps.push_back(take(view, holder + "/thing" + std::to_string(n), {isSet("temp" + std::to_string(n))}, {opened}));
}

// Items placed one by one on their hotspots of one view: {item, hotspot, flag}.
struct Placement {
  int item;
  std::string hotspot;
  const char* flag;
};

void placeAll(std::vector<Step>& steps, const std::string& view, const std::vector<Placement>& placements) {
  for (const Placement& p : placements)
    steps.push_back(use(view, p.hotspot, p.item, {isSet(p.flag)}, {isSet("temp" + std::to_string(p.item))}));
}

// A clue paper unfolded in its panel.
Step unfold(int item, const char* paper, const char* flag) {
  return open(panel(item), panel(item) + "/" + paper, {isSet(flag)}, {isSet("temp" + std::to_string(item))});
}

// A panel shown whole: where a clue is drawn once its paper is open.
Spot panelClue(int item) { return {panel(item), panel(item)}; }

std::vector<Step> level1Steps() {
  std::vector<Step> s;
  // The snake case: its own bands tell the order, so it has no clue elsewhere.
  s.push_back(puzzle("zs1", "snakePuz/snakePuz/snakePuz1", {isSet("snakePuzVar2")}));
  takeAll(s, "zs1", "snakePuz/snakePuz", 1, 3, isSet("snakePuzVar2"));
  // The shell box: each shell in the hollow of its shape; its drawer holds the bird card.
  placeAll(s, "zs16", {{1, "clueBox2", "d1"}, {2, "clueBox1", "d2"}, {3, "clueBox3", "d3"}});
  s.push_back(take("zs16", "shellDraw/thing5", {isSet("temp5")}, {isSet("d10")}));
  // The bird card is read by opening its panel; the birds listen only after.
  s.push_back(open(panel(5), panel(5), {isSet("d35")}, {isSet("temp5")}));
  s.push_back(puzzle("zs4", "birdPuz", {isSet("birdBooleanFinal")}, {isSet("d35"), isSet("temp5")}, panelClue(5)));
  for (int stand = 1; stand <= 4; ++stand) {
    std::string egg = std::to_string(stand + 5);
    s.push_back(take("zs4", "birdPuz/birdStand" + std::to_string(stand) + "/thing" + egg, {isSet("temp" + egg)},
                     {isSet("birdBooleanFinal")}));
  }
  // The nest boxes: each egg on its pattern; the egg chest then opens.
  placeAll(s, "zs6", {{6, "clueBox5", "d5"}, {7, "clueBox6", "d6"}, {8, "clueBox7", "d7"}, {9, "clueBox4", "d8"}});
  s.push_back(take("zs7", "eggDraw/thing4", {isSet("temp4")}, {isSet("d9")}));
  // The first paper shows the finished skeleton.
  s.push_back(unfold(4, "cluePaper1", "d4"));
  s.push_back(puzzle("zs2", "skeletonPuz", {isSet("skeletonFinalVar")}, {isSet("d4")}, panelClue(4)));
  s.push_back(take("zs2", "skeletonDraw/thing10", {isSet("temp10")}, {isSet("skeletonFinalVar")}));
  // The second paper shows the star-fish in order.
  s.push_back(unfold(10, "cluePaper2", "d13"));
  s.push_back(puzzle("zs9", "starFish", {isSet("starFishFinalVar")}, {isSet("d13")}, panelClue(10)));
  s.push_back(take("zs8", "starFishCupboard/thing11", {isSet("temp11")}, {isSet("starFishFinalVar")}));
  // The butterfly box opens in its panel; the butterflies go on the rack.
  s.push_back(open(panel(11), panel(11) + "/butterFlyBox", {isSet("d17")}, {isSet("temp11")}));
  takeAll(s, panel(11), panel(11) + "/butterFlyBox", 12, 14, isSet("d17"));
  const std::string rack = "butterflyCupboard/butterflyRag";
  placeAll(s, "zs10",
           {{12, rack + "/clueBox8", "d18"}, {13, rack + "/clueBox9", "d19"}, {14, rack + "/clueBox10", "d20"}});
  takeAll(s, "zs10", rack, 15, 17, isSet("d21"));
  // The casts in the footprints; the drawer holds the bone key.
  placeAll(s, "zs13", {{15, "clueBox13", "d22"}, {16, "clueBox12", "d34"}, {17, "clueBox11", "d24"}});
  s.push_back(take("zs13", "footPrintCupboard/footPrintDraw/thing18", {isSet("temp18")}, {isSet("d25")}));
  // The skull cupboard: the key, then the skulls as the card pinned in the
  // star-fish cupboard shows them (the second paper is gone by then).
  s.push_back(use("zs11", "skullCupboard", 18, {isSet("d26")}, {isSet("temp18")}));
  s.push_back(puzzle("zs11", "skullCupboard/skullCupboard1", {isSet("d27")}, {isSet("d26")},
                     Spot{"zs8", "starFishCupboard"}));
  s.push_back(take("zs11", "skullCupboard/skullCupboardDraw/thing19", {isSet("temp19")}, {isSet("d27")}));
  // The third paper orders the animals; they turn only while it is held.
  s.push_back(unfold(19, "cluePaper3", "d28"));
  const char* animals[] = {"d29", "d30", "d31"};
  for (int k = 1; k <= 3; ++k) {
    Checks needs{isSet("temp19")};
    if (k > 1) needs.push_back(isSet(animals[k - 2]));
    Step turn = open("zs12", "animal" + std::to_string(k), {isSet(animals[k - 1])}, needs);
    turn.clue = panelClue(19);
    s.push_back(std::move(turn));
  }
  s.push_back(take("zs12", "animal3/thing20", {isSet("temp20")}, {isSet("d31")}));
  // The gear in the door's device; the door then opens by itself.
  s.push_back(use("zs17", "device/device1", 20, {isSet("d32")}, {isSet("temp20")}));
  return s;
}

}  // namespace

const Book& level1Hints() {
  static const Book book = [] {
    Book b;
    b.ways = level1Ways();
    b.steps = level1Steps();
    b.strip = {.icon = "inventory/obj", .slotField = "refId", .next = "nextInv", .prev = "prevInv"};
    b.where = level1Standing;
    b.busy = level1Busy;
    return b;
  }();
  return book;
}

}  // namespace levels
