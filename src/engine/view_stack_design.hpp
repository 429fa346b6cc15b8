#pragma once
#include <string_view>
#include <vector>

#include "engine/level_flags.hpp"

// The design of a level whose views are the frames of one clip, walked with a
// stack of back steps and a stack of next steps rather than zooms: what each
// view shows for the flags and what each thing in it does, as tables. Paths
// are chains of instance names below the level clip ("eggDraw/butterflyRag"),
// views are the clip's frame labels.
namespace engine::view_stack {

struct ViewInfo {
  std::string_view label;
  int frame = 0;
  std::string_view back;   // where the back button leads; empty for the room views
  bool pushesBack = true;  // a puzzle view that reuses what its cupboard pushed
  // Room views only: their scene clips, which let taps through to the
  // hotspots beneath except on the pick-ups they show.
  std::vector<std::string_view> scenery;
  // Flags that entering the view clears: a puzzle that starts over on each visit.
  std::vector<std::string_view> clears;
};

// A room view: the close-ups that its hotspots `ROOM_hitN` lead to, N from
// 1, and its arrow to the room beside it. The first room of the design is
// where play starts: entering it starts the level and wires its controls.
struct RoomView {
  std::string_view room;
  std::vector<std::string_view> targets;
  std::string_view arrow;    // shown in this room only
  std::string_view arrowTo;  // the room the arrow leads to
};

// A child of one view that leads to another view (a close-up of a close-up).
struct ViewButton {
  std::string_view view;
  std::string_view path;
  std::string_view leadsTo;
};

// Entering `view` while `flag` is set opens `path` to `frame` a moment
// later, and the view can no longer be left by its back button.
struct DelayedOpening {
  std::string_view view;
  std::string_view flag;
  std::string_view path;
  int frame = 2;
  double delayMs = 0;
};

// A pick-up that empties a container in the strip: once every flag of
// `needs` is set, and `sets` is still false, it sets `sets` and the item
// `usesUp` leaves the strip before the new item takes a slot.
struct PickupRule {
  std::vector<std::string_view> needs;
  std::string_view sets;
  int usesUp = 0;
};

// ---- what each view shows for the flags

struct FlagTest {
  std::string_view flag;
  bool wanted = true;
};

enum class LookKind { Frame, Hide, Show };

struct Look {
  LookKind kind = LookKind::Frame;
  int frame = 1;
};

constexpr Look frame(int f) { return {LookKind::Frame, f}; }
constexpr Look hidden() { return {LookKind::Hide, 0}; }
constexpr Look shown() { return {LookKind::Show, 0}; }

struct LookRule {
  std::vector<std::string_view> views;
  FlagTest when;
  std::string_view path;
  Look look;
};

// ---- containers and their pick-ups

struct Container {
  std::string_view view;  // empty: a clip that lives as long as the level (panel, icon)
  std::string_view path;
  int frame = 2;          // the frame that shows the pick-ups
  bool taps = false;      // its pick-ups can be taken here
  std::string_view alsoHides;  // a child of the level hidden once the container shows that frame
};

// ---- using items

struct Effect {
  std::string_view path;
  Look look;
};

// A use rule matches the selected item, the view shown, the tapped hotspot's
// number (0: any hotspot of the view) and a flag still false.
struct UseRule {
  int item = 0;
  std::string_view view;
  int hotspot = 0;
  std::string_view flag;  // must be false; the rule sets it
  std::vector<Effect> effects;
  std::string_view check;  // group check run 300 ms later, or empty
};

struct UseHotspots {
  std::string_view view;
  std::vector<std::string_view> paths;
};

// Completing a group of placements: the flag, the picture of the view shown
// at that moment (if it has that child) or a view to show, and an advert.
// A check that shows a view names the container that view shows open.
struct GroupCheck {
  std::string_view name;
  std::vector<std::string_view> needs;
  std::string_view sets;
  std::string_view path;
  int frame = 0;
  std::string_view showsView;
};

// ---- taps that count only in their order

// A tap counts once the step before it is done and while its own is not: it
// sets its flag, uses up its item (0: none) and shows the clip's frame 2.
struct OrderedTap {
  std::string_view path;
  std::string_view sets;
  int usesUp = 0;
};

struct TapOrder {
  std::string_view view;
  std::string_view wiredWhile;  // the taps are wired on entry only while this is set
  std::vector<OrderedTap> steps;
};

// ---- items with a close-up panel

struct PanelItem {
  int item = 0;
  // The tappable part of the panel and what a tap does; part empty for none.
  std::string_view part;
  std::string_view partFlag;   // set by the tap
  bool wiredAlways = false;    // else the part is wired only while its flag is false
  bool turnsPanel = true;      // the tap shows frame 2 of the panel, else of the part
  std::string_view openedFlag;              // the icon comes back in frame 2 once set
  std::vector<std::string_view> usedUpBy;   // all set: the icon stays hidden
  std::string_view openingSets;             // set when the panel opens
};

// The children of the level that its controls are, by name: the form wires
// and shows them, the level's design names them.
struct Controls {
  std::string_view back;                      // back to the view a close-up was entered from
  std::string_view home, pause;               // the buttons of the room views
  std::string_view homePanel;                 // slides in on home, with its two answers
  std::string_view homeYes, homeNo;           // children of the home panel
  std::string_view cover;                     // takes every tap while the home panel or the pause is up
  std::string_view pausePanel;                // the pause, tapped anywhere to resume
  std::string_view mute;                      // the sound button's picture, crossed out at frame 2
  std::string_view prevPage, nextPage;        // the strip's paging buttons
  std::string_view prevBlocked, nextBlocked;  // shown over them while they cannot page
  std::string_view itemPanel, itemPanelClose;  // `NAMEn`: item n's close-up panel and its close button
  std::string_view pickup;                    // pick-ups `NAMEn`, n the item
  std::string_view roomHotspot;               // a room's hotspots `ROOMNAMEn`
  std::string_view useHotspot;                // hotspots `NAMEn` that a use rule may name by n
  std::string_view homeScreen;                // the shell's screen that leaving the level shows
};

struct Design {
  Controls controls;
  FlagNames flagNames;  // every flag and counter of the level
  // The family of flags that records each pick-up taken, by item number.
  std::string_view takenPrefix;
  std::vector<ViewInfo> views;
  std::vector<RoomView> rooms;  // the first is where play starts
  std::vector<ViewButton> viewButtons;
  std::vector<DelayedOpening> delayedOpenings;
  std::vector<PickupRule> pickupRules;
  // The puzzles inside views, whose own fields the level answers for while shown.
  std::vector<std::string_view> puzzles;
  std::vector<LookRule> lookRules;  // in the order they apply on entering a view
  std::vector<Container> containers;
  std::vector<UseRule> useRules;
  std::vector<UseHotspots> useHotspots;
  std::vector<GroupCheck> groupChecks;
  TapOrder tapOrder;
  std::vector<PanelItem> panelItems;

  const ViewInfo* viewNamed(std::string_view label) const;
  bool isRoomView(std::string_view label) const;
  const RoomView* roomNamed(std::string_view label) const;
  // The close-up that the room's hotspot N leads to, or empty.
  std::string_view hotspotTarget(std::string_view room, int hotspot) const;
  int hotspotCount(std::string_view room) const;
  const GroupCheck* groupCheckNamed(std::string_view name) const;
  const PanelItem* panelItem(int item) const;
};

}  // namespace engine::view_stack
