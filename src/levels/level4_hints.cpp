// Level 4's way to its exit, step by step, for the hint lantern.
#include <string>
#include <vector>

#include "engine/hint_map.hpp"
#include "levels/level4.hpp"
#include "levels/level_hints.hpp"

namespace levels {

using namespace engine::hints;

namespace {

std::string numbered(const char* prefix, int k) { return prefix + std::to_string(k); }

// The four wheels go onto the movement in any order: each one still in the
// strip is a step, until the movement is full.
std::vector<Step> wheelsOnTheMovement() {
  std::vector<Step> rows;
  for (int wheel = 5; wheel <= 8; ++wheel)
    rows.push_back(use("panel3", "panel3/hitstobj1", wheel, {notSet(numbered("held", wheel))},
                       {isSet("held3"), isSet(numbered("held", wheel))}));
  return rows;
}

// Any weight hangs in any slot of the cupboard: the first weight still in the
// strip goes into the first empty slot.
std::vector<Step> weightsInTheCupboard() {
  std::vector<Step> rows;
  for (int weight = 15; weight <= 17; ++weight)
    for (int slot = 12; slot <= 14; ++slot)
      rows.push_back(use("bg2/hit4", numbered("baseImage/cup2/hitstobj", slot), weight,
                         {isSet(numbered("use", slot))}, {isSet(numbered("held", weight))}));
  return rows;
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

const Book& level4Hints() {
  static const Book book = engineBook(level4Design(), std::vector<Step>{
      // What lies about from the start: the drawing, three wheels and the
      // crank in the gallery, the movement and the cuckoo's pendulum in the
      // workshop.
      take("bg1/hit6", "baseImage/thing2", {isSet("th2")}),
      take("bg1/hit5", "baseImage/thing5", {isSet("th5")}),
      take("bg1/hit1", "baseImage/thing6", {isSet("th6")}),
      take("bg1/hit8", "baseImage/thing7", {isSet("th7")}),
      take("bg2/hit1", "baseImage/thing3", {isSet("th3")}),
      take("bg1/hit5", "baseImage/ryhnAEWDC_1082/thing11", {isSet("th11")}),
      open("bg2/hit1", "baseImage/wrgb_1068/zs1", {isSet("pan8")}),
      take("bg2/hit1", "baseImage/wrgb_1068/thing4", {isSet("th4")}, {isSet("pan8")}),
      // The crank winds the music box open on three eggs.
      use("bg2/hit3", "baseImage/place2/hitstobj2", 11, {isSet("use2")}, {isSet("th11")}),
      take("bg2/hit3", "baseImage/place2/thing12", {isSet("th12")}, {isSet("use2")}),
      take("bg2/hit3", "baseImage/place2/thing13", {isSet("th13")}, {isSet("use2")}),
      take("bg2/hit3", "baseImage/place2/thing14", {isSet("th14")}, {isSet("use2")}),
      // Each egg into the cup painted like it; the full nest holds the weights.
      open("bg2/hit3", "baseImage/place3/zs1", {isSet("pan9")}),
      use("bg2/hit3", "baseImage/place3/hitstobj3", 12, {isSet("use3")}, {isSet("pan9"), isSet("th12")}),
      use("bg2/hit3", "baseImage/place3/hitstobj4", 13, {isSet("use4")}, {isSet("pan9"), isSet("th13")}),
      use("bg2/hit3", "baseImage/place3/hitstobj5", 14, {isSet("use5")}, {isSet("pan9"), isSet("th14")}),
      take("bg2/hit3", "baseImage/place3/thing15", {isSet("th15")}, {isSet("use3"), isSet("use4"), isSet("use5")}),
      take("bg2/hit3", "baseImage/place3/thing16", {isSet("th16")}, {isSet("use3"), isSet("use4"), isSet("use5")}),
      take("bg2/hit3", "baseImage/place3/thing17", {isSet("th17")}, {isSet("use3"), isSet("use4"), isSet("use5")}),
  } + weightsInTheCupboard() + std::vector<Step>{
      // The unrolled drawing shows where the cupboard's dials point.
      open("panel2", "panel2/zs1", {shows("storagedevice/stobj2/obj2", 2)}, {isSet("th2")}),
      puzzle("bg2/hit4", "baseImage/cup2/zp3", {isSet("open3")},
             {isSet("use12"), isSet("use13"), isSet("use14"), shows("storagedevice/stobj2/obj2", 2)},
             Spot{"panel2", "panel2/dial_marks"}),
      take("bg2/hit4", "baseImage/cup2/thing8", {isSet("th8")}, {isSet("open3")}),
      take("bg2/hit4", "baseImage/cup2/thing19", {isSet("th19")}, {isSet("open3")}),
  } + wheelsOnTheMovement() + std::vector<Step>{
      // The full movement opens on the sun disc.
      take("panel3", "panel3/objj/thing9", {isSet("th9")}, {shows("storagedevice/stobj3/obj3", 5)}),
      // The case key opens the vitrine's drawer on the butterfly key, which
      // winds the songbird.
      use("bg1/hit2", "baseImage/diss/hitstobj7", 19, {isSet("use7")}, {isSet("th19")}),
      take("bg1/hit1", "baseImage/box/thing10", {isSet("th10")}, {isSet("use7")}),
      use("bg1/hit7", "baseImage/place8/hitstobj8", 10, {isSet("use8")}, {isSet("th10")}),
      // The pendulum starts the bracket clock, whose windows show the symbol lock.
      use("bg1/hit3", "baseImage/place11/hitstobj11", 4, {isSet("use11")}, {isSet("th4")}),
      puzzle("bg1/hit4", "baseImage/cup/zp1", {isSet("open1")}, {isSet("use11")}, Spot{"bg1/hit3", "baseImage/place11"}),
      take("bg1/hit4", "baseImage/cup/thing1", {isSet("th1")}, {isSet("open1")}),
      // The watch's lid shows the sun and moon shutters.
      open("panel1", "panel1/zs1", {shows("storagedevice/stobj1/obj1", 2)}, {isSet("th1")}),
      open("bg2/hit2", "baseImage/cup1/zs1", {isSet("pan10")}),
      puzzle("bg2/hit2", "baseImage/cup1/zp2", {isSet("open2")},
             {isSet("pan10"), shows("storagedevice/stobj1/obj1", 2)}, Spot{"panel1", "panel1/lid_signs"}),
      take("bg2/hit2", "baseImage/cup1/thing18", {isSet("th18")}, {isSet("open2")}),
      // The great clock: wound, it takes the sun disc and its lever opens the pedestal.
      use("bg1/hit12", "baseImage/place9/hitstobj9", 18, {isSet("use9")}, {isSet("th18")}),
      use("bg1/hit12", "baseImage/place9/hitstobj10", 9, {isSet("use10")}, {isSet("use9"), isSet("th9")}),
      open("bg1/hit12", "baseImage/place9/zs1", {isSet("pan1")}, {isSet("use10")}),
      // The strongbox behind the pedestal's door holds the star key.
      open("bg1/hit10", "baseImage/door1/fyuisx7dtyoi_1086/zs1", {isSet("pan2")}, {isSet("pan1")}),
      take("bg1/hit10", "baseImage/door1/fyuisx7dtyoi_1086/thing20", {isSet("th20")}, {isSet("pan2")}),
      // The tower door.
      use("bg3", "baseImage/place6/hitstobj6", 20, {isSet("use6")}, {isSet("th20")}),
  });
  return book;
}

}  // namespace levels
