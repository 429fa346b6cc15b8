#pragma once
// What makes one level different from another: how it is walked (rooms looked
// at by zooming, or views walked with back and next), counts, zoom factors,
// rooms, panels, fixed removals, scripted re-zooms, counters' first values,
// use rules and the classes of its clips. The engine reads nothing else of a level.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content.hpp"
#include "engine/scene_design.hpp"
#include "engine/strip_layout.hpp"
#include "engine/view_stack_design.hpp"

namespace stage {
class Clip;
class Runtime;
}  // namespace stage

namespace engine {

// One room of a level, a frame of its own from frame 2 on: the first is the
// main room, the one place that is never left through a back button.
struct RoomDesign {
  std::string label;                    // "bg1"
  std::string backButton;               // "pback_btn", "vback_btn", "vback_btn1"
  std::vector<double> zoomFactors;      // by zoom area, from hit1
  std::map<int, std::string> leadsTo;   // zoom area -> room entered when its zoom-in ends
  std::map<int, Conditions> areaHiddenWhen;  // zoom areas the room does not offer while these hold
  // Zoom area -> a child of the picture that goes at the end of that area's
  // zoom-in (a glass that would stand between the view and what is behind
  // it); every zoom-out of the room shows them all again.
  std::map<int, std::string> hiddenWhileZoomed;
  // While these hold, a zoom-out ends with the back button still hidden and
  // `stop_mc` still shown: the room is on its way out of the level.
  Conditions heldAfterZoomOutWhen;
  // The level's set-up (`startGame`) runs on each entry; level 4's third room
  // leaves it alone, keeping the blockers and base scale as they were.
  bool setUpOnEntry = true;
};

// A scripted re-zoom: a zoom-out of the main room, then a zoom onto a fixed area.
struct FollowUp {
  int area = 0;  // 0: no zoom-in, the plain end of a zoom-out
  double factor = 1;
  Actions atEnd;  // 1000 ms after the follow-up starts
};

// An item whose close-up panel holds a pick-up: closing the panel once the
// pick-up is taken removes the item, once.
struct Container {
  Conditions taken;
  std::string guard;  // "fr1"
};

struct FixedRemoval {  // freefun1, freefun2
  int item = 0;
  std::string guard;
};

// One row of a level's use rules. Rows are tried in table order and only the
// first that matches a press fires, so no press can fire two rows.
struct UseRule {
  int hotspot = 0;
  std::vector<int> items;  // any of them fits
  Conditions when;
  Actions then;
};

// Rows for a family of hotspots that share one rule (box k, rack slot k): one
// row per hotspot and item, whose effects are made for k, the position of the
// hotspot in `hotspots` (from 1), and the item.
std::vector<UseRule> ruleSet(const std::vector<int>& hotspots, const std::vector<int>& items, const Conditions& when,
                             const std::function<Actions(int k, int item)>& effects);
// Tables that mix plain rows and families, in order.
std::vector<UseRule> join(std::initializer_list<std::vector<UseRule>> parts);

struct LevelDesign {
  int number = 2;
  // A level walked as views with back and next stacks rather than as rooms
  // looked at by zooming: its tables, its strip and its flags, which are the
  // ones the tables name rather than the zooming levels' families. Such a
  // level has none of the rooms, panels and rules below.
  std::optional<view_stack::Design> views;
  std::vector<RoomDesign> rooms;  // main room first; frames 2, 3, 4 ... of the level
  int itemCount = 0;              // icons stobj1..stobjN
  StripLayout strip = kZoomingStrip;
  int panelCount = 0;             // panels panel1..panelK for items 1..K
  std::map<int, Container> containers;  // by panel (item) number
  FixedRemoval freeFun1, freeFun2;
  std::vector<FollowUp> rezooms;  // by number from 1: pbackfunction1, pbackfunction12
  // Counters that do not start at 1, at each new level object.
  std::map<std::string, int> counterStarts;
  std::vector<UseRule> useRules;  // tried in order
  std::string endScreen = "levelpage";
  bool unlocksNext = true;  // the exit calls the shell's incFunc
};

}  // namespace engine
