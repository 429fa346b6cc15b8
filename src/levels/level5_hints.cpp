// Level 5's way to its exit, step by step, for the hint lantern.
#include "engine/hint_map.hpp"
#include "levels/level5.hpp"
#include "levels/level_hints.hpp"

namespace levels {

using namespace engine::hints;

const Book& level5Hints() {
  static const Book book = engineBook(level5Design(), {
      // What lies open from the start: the cassette and the bench box's fuse,
      // the pouch on the cupboard, the vestibule's drawer and its three switches.
      take("bg1/hit12", "baseImage/thing5", {isSet("th5")}),
      take("bg1/hit2", "baseImage/cupk/thing3", {isSet("th3")}),
      open("bg1/hit12", "baseImage/pan3/zs1", {isSet("pan3")}),
      take("bg1/hit12", "baseImage/pan3/thing7", {isSet("th7")}, {isSet("pan3")}),
      open("bg2/hit7", "baseImage/pan4/zs1", {isSet("pan4")}),
      take("bg2/hit7", "baseImage/pan4/thing8", {isSet("th8")}, {isSet("pan4")}),
      open("bg2/hit2", "baseImage/pan10/zs1", {isSet("pan10")}),
      open("bg2/hit3", "baseImage/pan11/zs1", {isSet("pan11")}),
      open("bg2/hit4", "baseImage/pan12/zs1", {isSet("pan12")}),
      // The pouch holds the brass token; once the token is out the pouch goes,
      // so its knot is only worth untying before.
      open("panel3", "panel3/pouch/zs1", {shows("storagedevice/stobj3/obj3", 2)}, {isSet("th3"), notSet("th4")}),
      take("panel3", "panel3/pouch/thing4", {isSet("th4")}, {isSet("th3")}),
      // The token in the press, for the keycard.
      use("bg1/hit6", "baseImage/place6/hitstobj6", 4, {isSet("use6")}, {isSet("th4")}),
      take("bg1/hit6", "baseImage/place6/thing6", {isSet("th6")}, {isSet("use6")}),
      // The control panel's fuse and lever roll the shutter up on its board,
      // whose whole picture hangs beside it.
      use("bg1/hit10", "baseImage/place4/hitstobj4", 7, {isSet("use4")}, {isSet("th7")}),
      use("bg1/hit10", "baseImage/place4/hitstobj5", 8, {isSet("use5")}, {isSet("use4"), isSet("th8")}),
      open("bg1/hit10", "baseImage/place4/zs1", {isSet("pan5")}, {isSet("use5")}),
      puzzle("bg1/hit9", "baseImage/door3/zpr5", {isSet("open5")}, {isSet("pan5")},
             Spot{"bg1/hit9", "baseImage/door3/picture"}),
      take("bg1/hit9", "baseImage/door3/thing1", {isSet("th1")}, {isSet("open5")}),
      // The notebook gives the chest's numbers; the chest keeps the notebook.
      open("panel1", "panel1/note/zs1", {shows("storagedevice/stobj1/obj1", 2)}, {isSet("th1"), notSet("open2")}),
      puzzle("bg1/hit3", "baseImage/cupk1/zpr2", {isSet("open2")}, {shows("storagedevice/stobj1/obj1", 2)},
             Spot{"panel1", "panel1/note"}),
      take("bg1/hit3", "baseImage/cupk1/thing9", {isSet("th9")}, {isSet("open2")}),
      // The keycard opens the security cabinet on the monitor and the strongbox.
      use("bg2/hit6", "baseImage/place8/hitstobj8", 6, {isSet("use8")}, {isSet("th6")}),
      open("bg2/hit6", "baseImage/place8/zs1", {isSet("pan9")}, {isSet("use8")}),
      use("bg2/hit6", "baseImage/place8/locj/hitstobj9", 9, {isSet("use9")}, {isSet("pan9"), isSet("th9")}),
      take("bg2/hit6", "baseImage/place8/locj/thing10", {isSet("th10")}, {isSet("use9")}),
      // The cassette on the monitor shows the cupboard's switches.
      use("bg2/hit6", "baseImage/place8/mon/hitstobj10", 5, {isSet("use10")}, {isSet("pan9"), isSet("th5")}),
      puzzle("bg1/hit2", "baseImage/cupk/zpr1", {isSet("open1")}, {isSet("use10")},
             Spot{"bg2/hit6", "baseImage/place8/mon"}),
      take("bg1/hit2", "baseImage/cupk/thing11", {isSet("th11")}, {isSet("open1")}),
      // The crank lifts the safe's grille; its board lights once the three
      // switches are up, and its picture hangs beside it.
      use("bg1/hit1", "baseImage/place1/hitstobj1", 11, {isSet("use1")}, {isSet("th11")}),
      puzzle("bg1/hit8", "baseImage/door1/zpr4", {isSet("open4")},
             {isSet("use1"), isSet("pan10"), isSet("pan11"), isSet("pan12")},
             Spot{"bg1/hit8", "baseImage/door1/picture"}),
      take("bg1/hit8", "baseImage/door1/thing12", {isSet("th12")}, {isSet("open4")}),
      // The medallion opens the niche with the letter.
      use("bg1/hit11", "baseImage/place3/hitstobj3", 12, {isSet("use3")}, {isSet("th12")}),
      open("bg1/hit11", "baseImage/place3/zs1", {isSet("pan1")}, {isSet("use3")}),
      take("bg1/hit11", "baseImage/place3/thing2", {isSet("th2")}, {isSet("pan1")}),
      // The letter's arrows set the glass cabinet's dials; the cabinet keeps the letter.
      open("panel2", "panel2/letter/zs1", {shows("storagedevice/stobj2/obj2", 2)}, {isSet("th2"), notSet("open3")}),
      puzzle("bg1/hit5", "baseImage/cupk2/zpr3", {isSet("open3")}, {shows("storagedevice/stobj2/obj2", 2)},
             Spot{"panel2", "panel2/letter"}),
      take("bg1/hit5", "baseImage/cupk2/thing13", {isSet("th13")}, {isSet("open3")}),
      // The star key turns in its lock and the hatch opens.
      use("bg1/hit7", "baseImage/place2/hitstobj2", 13, {isSet("use2")}, {isSet("th13")}),
      open("bg1/hit7", "baseImage/place2/zs1", {isSet("pan2")}, {isSet("use2")}),
      // The golden key in the great door.
      use("bg2/hit1", "baseImage/place7/hitstobj7", 10, {isSet("use7")}, {isSet("th10")}),
  });
  return book;
}

}  // namespace levels
