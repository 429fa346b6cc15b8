/*
 * Supplies the design's tables for opened containers, item use, tapped animals and item panels.
 * They meet through plain strings: a use rule sets a flag and names a group, the group's check
 * waits for its flags and opens a clip, and container rows repeat the opened frame in the views
 * that draw it. A name or frame changed in one table therefore has to be changed in the others.
 */
#include "levels/level1_content.hpp"

namespace levels::level1_content {

// One prop has a row for each view listed with it, under the path it has there: the shell drawer
// is `shellDraw` in `zs16` and `zs4` but `shellBox/shellDraw` in `bg2`. Rows with an empty view
// address the item panel and the inventory, which belong to no single view.
std::vector<Container> containers() {
  return {
      {"zs1", "snakePuz/snakePuz", 2, true},
      {"bg1", "snakePuz", 3, false},
      {"zs16", "shellDraw", 2, true},
      {"zs4", "shellDraw", 2, true},
      {"bg2", "shellBox/shellDraw", 2, true},
      {"zs4", "birdPuz/birdStand1", 3, true},
      {"zs4", "birdPuz/birdStand2", 3, true},
      {"zs4", "birdPuz/birdStand3", 3, true},
      {"zs4", "birdPuz/birdStand4", 3, true},
      {"bg2", "birdStand1", 3, true},
      {"bg2", "birdStand2", 3, true},
      {"bg2", "birdStand3", 3, true},
      {"bg2", "birdStand4", 3, true},
      {"zs7", "eggDraw", 2, true},
      {"bg1", "eggDraw/eggDraw1", 2, false},
      {"zs2", "eggDraw/eggDraw1", 2, false},
      {"zs2", "skeletonDraw", 2, true},
      {"bg1", "skeletonDraw", 2, false},
      {"zs8", "starFishCupboard", 2, true, "starFishHit"},
      {"bg2", "starFishCupboard", 2, true},
      {"", "panelMc11/butterFlyBox", 2, true},
      {"", "inventory/obj11", 2, false},
      {"zs10", "butterflyCupboard/butterflyRag", 5, true},
      {"bg1", "eggDraw/butterflyRag", 5, true},
      {"zs18", "eggDraw/butterflyRag", 5, true},
      {"zs13", "footPrintCupboard/footPrintDraw", 2, true},
      {"bg2", "footPrintCupboard/footPrintDraw", 2, false},
      {"zs4", "footPrintCupboard/footPrintDraw", 2, false},
      {"bg1", "skullCupboardDraw", 2, true},
      {"zs11", "skullCupboard/skullCupboardDraw", 2, true},
      {"zs12", "animal3", 2, true},
      {"bg2", "animal3", 2, false},
  };
}

// Item and hotspot numbers are separate: item 1 goes on `clueBox2` and item 2 on `clueBox1`.
// Hotspot 0 marks the two targets that are not a `clueBox`, the skull cupboard and the door's
// device; their group is empty because one item is enough.
std::vector<UseRule> useRules() {
  return {
      {1, "zs16", 2, "d1", {{"clueBox2", frame(2)}}, "shellBox"},
      {2, "zs16", 1, "d2", {{"clueBox1", frame(2)}}, "shellBox"},
      {3, "zs16", 3, "d3", {{"clueBox3", frame(2)}}, "shellBox"},
      {6, "zs6", 5, "d5", {{"clueBox5", frame(2)}}, "clueBoxes"},
      {7, "zs6", 6, "d6", {{"clueBox6", frame(2)}}, "clueBoxes"},
      {8, "zs6", 7, "d7", {{"clueBox7", frame(2)}}, "clueBoxes"},
      {9, "zs6", 4, "d8", {{"clueBox4", frame(2)}}, "clueBoxes"},
      {12, "zs10", 8, "d18",
       {{std::string_view("butterflyCupboard/butterflyRag/clueBox8"), hidden()},
        {std::string_view("butterflyCupboard/butterflyRag/colorButterfly1"), shown()}},
       "rack"},
      {13, "zs10", 9, "d19",
       {{std::string_view("butterflyCupboard/butterflyRag/clueBox9"), hidden()},
        {std::string_view("butterflyCupboard/butterflyRag/colorButterfly2"), shown()}},
       "rack"},
      {14, "zs10", 10, "d20",
       {{std::string_view("butterflyCupboard/butterflyRag/clueBox10"), hidden()},
        {std::string_view("butterflyCupboard/butterflyRag/colorButterfly3"), shown()}},
       "rack"},
      {15, "zs13", 13, "d22", {{"clueBox13", frame(2)}}, "footPrint"},
      {16, "zs13", 12, "d34", {{"clueBox12", frame(2)}}, "footPrint"},
      {17, "zs13", 11, "d24", {{"clueBox11", frame(2)}}, "footPrint"},
      {18, "zs11", 0, "d26", {{"skullCupboard/skullCupboard1", frame(2)}}, ""},
      {20, "zs17", 0, "d32", {{"device/device1", frame(2)}}, ""},
  };
}

std::vector<UseHotspots> useHotspots() {
  return {
      {"zs16", {"clueBox1", "clueBox2", "clueBox3"}},
      {"zs6", {"clueBox4", "clueBox5", "clueBox6", "clueBox7"}},
      {"zs10",
       {"butterflyCupboard/butterflyRag/clueBox8", "butterflyCupboard/butterflyRag/clueBox9",
        "butterflyCupboard/butterflyRag/clueBox10"}},
      {"zs13", {"clueBox11", "clueBox12", "clueBox13"}},
      {"zs11", {"skullCupboard"}},
      {"zs17", {"device/device1"}},
  };
}

// Items 1, 2 and 3 set `d1`, `d2` and `d3`; with all three set, `d10` follows and `shellDraw` goes
// to frame 2. The eggs are placed in `zs6` but `eggDraw` is in `zs7`, so that row names the view.
// `footPrint` waits for `d34`, not `d23`, matching item 16's use rule.
std::vector<GroupCheck> groupChecks() {
  return {
      {"shellBox", {"d1", "d2", "d3"}, "d10", "shellDraw", 2, ""},
      {"clueBoxes", {"d5", "d6", "d7", "d8"}, "d9", "eggDraw", 2, "zs7"},
      {"rack", {"d18", "d19", "d20"}, "d21", "butterflyCupboard/butterflyRag", 5, ""},
      {"footPrint", {"d22", "d34", "d24"}, "d25", "footPrintCupboard/footPrintDraw", 2, ""},
  };
}

// The steps count in this order and only with `temp19` set, the flag of the paper that shows the
// order.
TapOrder animalOrder() {
  return {"zs12", "temp19", {{"animal1", "d29"}, {"animal2", "d30"}, {"animal3", "d31", 19}}};
}

// Item 5 has no part to unfold, so opening its panel is what sets `d35`. The same five item
// numbers stand in `kPanelItems` of the level's hints, so a new row needs an entry there too.
std::vector<PanelItem> panelItems() {
  return {
      {4, "cluePaper1", "d4", false, true, "d4", {"skeletonFinalVar"}, ""},
      {5, "", "", false, true, "", {"birdBooleanFinal"}, "d35"},
      {10, "cluePaper2", "d13", false, true, "d13", {"starFishFinalVar"}, ""},
      {11, "butterFlyBox", "d17", true, false, "d17", {"temp12", "temp13", "temp14"}, ""},
      {19, "cluePaper3", "d28", false, true, "d28", {"d31"}, ""},
  };
}

}  // namespace levels::level1_content
