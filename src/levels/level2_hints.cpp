// Level 2's way to its exit, step by step, for the hint lantern.
#include "engine/hint_map.hpp"
#include "levels/level2.hpp"
#include "levels/level_hints.hpp"

namespace levels {

using namespace engine::hints;

const Book& level2Hints() {
  static const Book book = engineBook(level2Design(), {
      // The vitrine's pyxis, the amphora, the relief button that opens the cabinet.
      open("bg1/hit1", "baseImage/aw_198/zs1", {isSet("pan1")}),
      take("bg1/hit1", "baseImage/aw_198/thing9", {isSet("th9")}),
      open("bg1/hit2", "baseImage/i_190/zs1", {isSet("pan5")}),
      take("bg1/hit2", "baseImage/i_190/thing2", {isSet("th2")}),
      open("bg1/hit4", "baseImage/jhstfb_194/zs1", {isSet("pan3")}),
      open("bg1/hit3", "baseImage/cq/zs1", {isSet("pan2")}, {isSet("pan3")}),
      take("bg1/hit3", "baseImage/cq/thing7", {isSet("th7")}),
      // The scroll shows how the door key turns.
      open("panel2", "panel2/fvcopy2_140/zs1", {shows("storagedevice/stobj2/obj2", 2)}, {isSet("th2")}),
      // The gong: the mallet on its hook, then five strikes.
      use("bg1/hit7", "baseImage/place6/hitstobj6", 7, {isSet("use6")}, {isSet("th7")}),
      open("bg1/hit7", "baseImage/place6/zs1", {isSet("pan6")}, {isSet("use6")}),
      take("bg1/hit7", "baseImage/place6/pla/thing5", {isSet("th5")}),
      // The shard's dots set the dial safe.
      open("panel5", "panel5/_8tujm_148/zs1", {shows("storagedevice/stobj5/obj5", 2)}, {isSet("th5")}),
      puzzle("bg1/hit8", "baseImage/puz2/zoo3", {isSet("open3")}, {shows("storagedevice/stobj5/obj5", 2)},
             Spot{"panel5", "panel5/_8tujm_148"}),
      take("bg1/hit8", "baseImage/puz2/thing11", {isSet("th11")}),
      // The fuse lights the gallery; the light box then shows the mosaic whole.
      use("bg1/hit12", "baseImage/place4/hitstobj4", 11, {isSet("use4")}, {isSet("th11")}),
      open("bg1/hit12", "baseImage/place4/zs1", {isSet("pan4")}, {isSet("use4")}),
      puzzle("bg1/hit9", "baseImage/puz/zoo1", {isSet("open1")}, {isSet("pan4")}, Spot{"bg1/hit14", "baseImage/cq1"}),
      take("bg1/hit9", "baseImage/puz/thing4", {isSet("th4")}),
      // The casket opens to the scarab and holds the tablet.
      use("panel4", "panel4/hitstobj1", 9, {isSet("use1")}, {isSet("th4"), isSet("th9")}),
      take("panel4", "panel4/objj/thing3", {isSet("th3")}, {isSet("use1")}),
      open("panel3", "panel3/hrstdngdtrxghn_111/zs1", {shows("storagedevice/stobj3/obj3", 2)}, {isSet("th3")}),
      puzzle("bg1/hit10", "baseImage/box/zoo4", {isSet("open5")}, {shows("storagedevice/stobj3/obj3", 2)},
             Spot{"panel3", "panel3/hrstdngdtrxghn_111"}),
      take("bg1/hit10", "baseImage/box/thing8", {isSet("th8")}),
      // The chest: the crank, then the frieze's order of suns and moons.
      use("bg1/hit6", "baseImage/place5/hitstobj5", 8, {isSet("use5")}, {isSet("th8")}),
      puzzle("bg1/hit6", "baseImage/place5", {isSet("pan7")}, {isSet("use5")}, Spot{"bg1", "hit13"}),
      take("bg1/hit6", "baseImage/place5/thing12", {isSet("th12")}),
      // The shrine's ibis board, shown whole in the light box.
      use("bg1/hit11", "baseImage/place3/hitstobj3", 12, {isSet("use3")}, {isSet("th12")}),
      puzzle("bg1/hit11", "baseImage/place3/zoo2", {isSet("open2")}, {isSet("use3"), isSet("pan4")},
             Spot{"bg1/hit14", "baseImage/cq1"}),
      take("bg1/hit11", "baseImage/place3/thing1", {isSet("th1")}),
      // The jar holds the door key.
      open("panel1", "panel1/tg_136/zs1", {shows("storagedevice/stobj1/obj1", 2)}, {isSet("th1")}),
      take("panel1", "panel1/tg_136/thing6", {isSet("th6")}),
      // The door of the side room.
      use("bg2/hit1", "baseImage/place1/hitstobj2", 6, {isSet("use2")}, {isSet("th6"), shows("storagedevice/stobj2/obj2", 2)}),
  });
  return book;
}

}  // namespace levels
