// Level 3's way to its exit, step by step, for the hint lantern.
#include <string>
#include <vector>

#include "engine/hint_map.hpp"
#include "levels/level3.hpp"
#include "levels/level_hints.hpp"

namespace levels {

using namespace engine::hints;

namespace {

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

Check differs(std::string field, int value) { return {std::move(field), std::to_string(value), 0, false}; }

const std::string kStand = "bg1/hit9";
std::string box(int k) { return numbered("baseImage/place8/bd", k); }

// The painter's box takes the six tubes in any order. A tube still out of the
// box (no hollow shows its picture, frame item - 9) goes into the first
// hollow still empty, so the lantern follows whatever order the player chose.
std::vector<Step> tubesIntoHollows() {
  std::vector<Step> rows;
  for (int item = 11; item <= 16; ++item)
    for (int hotspot = 16; hotspot <= 21; ++hotspot) {
      Checks needs{isSet(numbered("th", item)), notSet(numbered("use", hotspot))};
      for (int slot = 1; slot <= 6; ++slot) needs.push_back(differs(numbered("kk", slot), item - 9));
      rows.push_back(use("bg2/hit2", numbered("baseImage/place16/place16/hitstobj", hotspot), item,
                         {isSet(numbered("use", hotspot))}, std::move(needs)));
    }
  return rows;
}

// Each box, once its tube is out: the false bottom, a dose of paint on the
// emblem, then the emblem turned to show its dial.
std::vector<Step> boxesToDials() {
  struct Box {
    const char* bottom;
    int tube;
  };
  const Box boxes[] = {{"zs1", 16}, {"zss1", 15}, {"zs1", 13}, {"zsk1", 11}};
  const char* lifted[] = {"pan3", "pan6", "pan8", "pan10"};
  std::vector<Step> rows;
  // The first box's bottom was lifted for the small door already.
  for (int k = 2; k <= 4; ++k)
    rows.push_back(open(kStand, box(k) + "/" + boxes[k - 1].bottom, {isSet(lifted[k - 1])},
                        {isSet(numbered("th", boxes[k - 1].tube))}));
  for (int k = 1; k <= 4; ++k)
    rows.push_back(use(kStand, box(k) + numbered("/hitstobj", 8 + k), 9, {isSet(numbered("use", 8 + k))},
                       {isSet("th9"), isSet(lifted[k - 1])}));
  for (int k = 1; k <= 4; ++k)
    rows.push_back(open(kStand, box(k) + "/zs1", {isSet(numbered("pv", k))}, {isSet(numbered("use", 8 + k))}));
  return rows;
}

std::vector<Step> inOrder(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace

const Book& level3Hints() {
  static const Book book = engineBook(level3Design(), inOrder({
      {
          // The little blue box and its five lids: the winding key.
          take("bg1/hit1", "baseImage/thing1", {isSet("th1")}),
          open("panel1", "panel1/dthgn_643/zs1", {shows("panel1/dthgn_643", 6)}, {isSet("th1"), notSet("th5")}),
          take("panel1", "panel1/dthgn_643/thing5", {isSet("th5")}, {shows("panel1/dthgn_643", 6)}),
          // The key lifts the dome off four boxes; each lid hides a tube.
          use(kStand, "baseImage/place8/hitstobj8", 5, {isSet("use8")}, {isSet("th5")}),
          open(kStand, box(1) + "/zs1", {isSet("pan2")}, {isSet("use8")}),
          take(kStand, box(1) + "/thing16", {isSet("th16")}, {isSet("pan2")}),
          open(kStand, box(2) + "/zs1", {isSet("pan5")}, {isSet("use8")}),
          take(kStand, box(2) + "/thing15", {isSet("th15")}, {isSet("pan5")}),
          open(kStand, box(3) + "/zs1", {isSet("pan7")}, {isSet("use8")}),
          take(kStand, box(3) + "/thing13", {isSet("th13")}, {isSet("pan7")}),
          open(kStand, box(4) + "/zs1", {isSet("pan9")}, {isSet("use8")}),
          take(kStand, box(4) + "/thing11", {isSet("th11")}, {isSet("pan9")}),
          // Two more tubes, in the footstool's drawer and the sculptor's toolbox.
          open("bg1/hit8", "baseImage/t7tuj_699/zs1", {isSet("pan12")}),
          take("bg1/hit8", "baseImage/t7tuj_699/thing12", {isSet("th12")}, {isSet("pan12")}),
          open("bg1/hit12", "baseImage/r_696/zs1", {isSet("pan11")}),
          take("bg1/hit12", "baseImage/r_696/thing14", {isSet("th14")}, {isSet("pan11")}),
      },
      tubesIntoHollows(),
      {
          take("bg2/hit2", "baseImage/place16/place16/thing10", {isSet("th10")},
               {isSet("use16"), isSet("use17"), isSet("use18"), isSet("use19"), isSet("use20"), isSet("use21")}),
          // The lens lights the magic lantern, whose screen shows the small door's dials.
          use("bg1/hit2", "baseImage/place1/hitstobj1", 10, {isSet("use1")}, {isSet("th10")}),
          open(kStand, box(1) + "/zs1", {isSet("pan3")}, {isSet("th16")}),
          puzzle("bg2/hit3", "baseImage/place16/cup/zos3", {isSet("open2")}, {isSet("pan3"), isSet("use1")},
                 Spot{"bg1/hit2", "baseImage/place1"}),
          // The great painting over the cabinet counts the button safe's presses.
          puzzle("bg2/hit5", "baseImage/cup2/zos5", {isSet("open4")}, {isSet("open2")}, Spot{"bg2", "hit6"}),
          take("bg2/hit5", "baseImage/cup2/thing9", {isSet("th9")}, {isSet("open4")}),
      },
      boxesToDials(),
      {
          // The boxes' dials open the cabinet's right door on the two easel keys.
          puzzle("bg2/hit4", "baseImage/place16/cup1/zos4", {isSet("open3")},
                 {isSet("pv1"), isSet("pv2"), isSet("pv3"), isSet("pv4")}, Spot{kStand, "baseImage/place8"}),
          take("bg2/hit4", "baseImage/place16/cup1/thing17", {isSet("th17")}, {isSet("open3")}),
          take("bg2/hit4", "baseImage/place16/cup1/thing18", {isSet("th18")}, {isSet("open3")}),
          // The keys open the wall cupboard (the case) and the chest (the canvas).
          // Either key fits either lock: the lantern offers the one still held.
          use("bg1/hit3", "baseImage/place2/hitstobj2", 17, {isSet("use2")}, {isSet("held17")}),
          use("bg1/hit3", "baseImage/place2/hitstobj2", 18, {isSet("use2")}, {isSet("held18"), notSet("held17")}),
          take("bg1/hit3", "baseImage/place2/thing2", {isSet("th2")}, {isSet("use2")}),
          use("bg1/hit4", "baseImage/place3/hitstobj3", 18, {isSet("use3")}, {isSet("held18")}),
          use("bg1/hit4", "baseImage/place3/hitstobj3", 17, {isSet("use3")}, {isSet("held17"), notSet("held18")}),
          take("bg1/hit4", "baseImage/place3/thing3", {isSet("th3")}, {isSet("use3")}),
          // The canvas unrolled is the picture the tile safe wants.
          open("panel3", "panel3/hrstdngdtrxghncopy_650/zs1", {shows("storagedevice/stobj3/obj3", 2)}, {isSet("th3")}),
          puzzle("bg1/hit7", "baseImage/cup/zos2", {isSet("open1")}, {shows("storagedevice/stobj3/obj3", 2)},
                 Spot{"panel3", "panel3/hrstdngdtrxghncopy_650"}),
          take("bg1/hit7", "baseImage/cup/thing19", {isSet("th19")}, {isSet("open1")}),
          // The star key drops the chest's hatch on the portfolio, which holds the chisel.
          use("bg1/hit4", "baseImage/place3/place4/hitstobj4", 19, {isSet("use4")}, {isSet("th19")}),
          take("bg1/hit4", "baseImage/place3/place4/thing4", {isSet("th4")}, {isSet("use4")}),
          open("panel4", "panel4/GHFDHG_653/zs1", {shows("storagedevice/stobj4/obj4", 2)}, {isSet("th4")}),
          take("panel4", "panel4/GHFDHG_653/thing8", {isSet("th8")}, {shows("storagedevice/stobj4/obj4", 2)}),
          // The chisel frees the plaque of three dials in the curtained niche.
          open("bg1/hit6", "baseImage/place7/zs1", {isSet("pan1")}),
          use("bg1/hit6", "baseImage/place7/place7/hitstobj7", 8, {isSet("use7")}, {isSet("th8"), isSet("pan1")}),
          // The plaque's dials open the painter's case on the two gems.
          open("panel2", "panel2/objj/zs1", {shows("panel2/objj", 3)}, {isSet("th2"), shows("panel2/objj", 1)}),
          puzzle("panel2", "panel2/objj/zos1", {shows("panel2/objj", 2)}, {isSet("use7"), shows("panel2/objj", 3)},
                 Spot{"bg1/hit6", "baseImage/place7/place7"}),
          take("panel2", "panel2/objj/thing6", {isSet("th6")}, {shows("panel2/objj", 2)}),
          take("panel2", "panel2/objj/thing7", {isSet("th7")}, {shows("panel2/objj", 2)}),
          // The bust wears the gems for eyes: into the mask on the door, and out.
          // Either gem may go in first; the lantern offers the one still held.
          use("bg2/hit1", "baseImage/place5/hitstobj5", 7, {isSet("use5")}, {isSet("held7")}),
          use("bg2/hit1", "baseImage/place5/hitstobj5", 6, {isSet("use5")}, {isSet("held6"), notSet("held7")}),
          use("bg2/hit1", "baseImage/place5/hitstobj5", 6, {isSet("pv7")}, {isSet("held6"), isSet("use5")}),
          use("bg2/hit1", "baseImage/place5/hitstobj5", 7, {isSet("pv7")}, {isSet("held7"), isSet("use5")}),
      },
  }));
  return book;
}

}  // namespace levels
