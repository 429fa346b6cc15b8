/*
 * Holds the fixed map of the level's views and answers lookups into it by label and by hotspot
 * number. Level1 builds its frame scripts from views(), and showView ignores a label that
 * viewNamed can't find. A tap on a room hotspot goes through hotspotTarget to the label of a
 * close-up.
 */
#include <array>
#include <utility>

#include "level1/content.hpp"

namespace level1 {

const std::vector<ViewInfo>& views() {
  // Built once on first use and never changed after, so pointers to its rows, such as those
  // Level1::init captures, stay valid.
  static const std::vector<ViewInfo> table = {
      {"bg1", 2, "", true,
       {"eggDraw", "skeletonDraw", "snakePuz", "clueBox4", "clueBox5", "clueBox6", "clueBox7", "skullCupboardDraw"}},
      {"bg2", 3, "", true,
       {"shellBox", "birdStand1", "birdStand2", "birdStand3", "birdStand4", "starFishCupboard", "footPrintCupboard",
        "animal1", "animal2", "animal3"}},
      {"zs1", 4, "bg1"},
      {"zs2", 5, "bg1"},
      {"zs4", 7, "bg2"},
      {"zs6", 9, "bg1"},
      {"zs7", 10, "bg1"},
      {"zs8", 11, "bg2"},
      {"zs9", 12, "bg2", false},
      {"zs10", 13, "bg1"},
      {"zs11", 14, "bg1"},
      {"zs12", 15, "bg2"},
      {"zs13", 16, "bg2"},
      {"zs16", 19, "bg2"},
      {"zs17", 20, "zs18"},
      {"zs18", 21, "bg1"},
  };
  return table;
}

const ViewInfo* viewNamed(std::string_view label) {
  for (auto& v : views())
    if (v.label == label) return &v;
  return nullptr;
}

bool isRoomView(std::string_view label) { return label == "bg1" || label == "bg2"; }

namespace {

// Position is the hotspot number less one: in bg1, hotspot 5 reads index 4 and opens zs18. The
// views zs9 and zs17 are in neither list because they open from zs8 and zs18.
constexpr std::array<std::string_view, 7> kRoom1Targets = {"zs1", "zs2", "zs6", "zs11", "zs18", "zs10", "zs7"};
constexpr std::array<std::string_view, 5> kRoom2Targets = {"zs16", "zs4", "zs8", "zs13", "zs12"};

}  // namespace

std::string_view hotspotTarget(std::string_view room, int hotspot) {
  if (hotspot < 1) return {};
  auto n = static_cast<std::size_t>(hotspot - 1);
  if (room == "bg1" && n < kRoom1Targets.size()) return kRoom1Targets[n];
  if (room == "bg2" && n < kRoom2Targets.size()) return kRoom2Targets[n];
  return {};
}

int hotspotCount(std::string_view room) {
  if (room == "bg1") return static_cast<int>(kRoom1Targets.size());
  if (room == "bg2") return static_cast<int>(kRoom2Targets.size());
  return 0;
}

}  // namespace level1
