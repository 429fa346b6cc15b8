#pragma once
// A scene clip as data: what each of its frames wires and checks on entry.
// Every form of scene clip (pick-up holder, hotspot holder, result holder,
// stepped clip, one-way animation, item-state clip, exit clip) is a choice of
// these fields, so the behaviour behind each form is written once.
#include <string>
#include <vector>

#include "engine/content.hpp"

namespace engine {

// A child that reacts to a click with steps of its own clip (`zs1`).
struct StepTrigger {
  std::string child = "zs1";
  Conditions when;  // the click does nothing unless these hold
  Actions then;
};

// A child that must be clicked a number of times (`zs1` of a gong): each click
// plays the child from `playFrom` and counts; the last one runs `then`.
// The count starts again at every entry of the frame.
struct TapCounter {
  std::string child = "zs1";
  int taps = 5;
  int playFrom = 3;
  std::string doneFlag;  // clicks count only while it is clear
  Actions then;
};

// Pieces that must be clicked in a fixed order. A click plays the piece from
// frame 2; the expected piece counts and glows, any other starts over and
// clears the glows. The position starts again at every entry of the frame.
struct TapSequence {
  std::vector<std::string> pieces;  // "s1", "s2"
  std::vector<int> order;           // 1-based indexes into `pieces`
  std::string doneFlag;             // clicks count only while it is clear
  Actions then;                     // when the last expected click is made
};

// Moves on at once when its conditions hold at the entry of its frame.
struct Jump {
  Conditions when;
  int frame = 1;
  bool play = false;
  // Tested one tick after the entry (a 0 ms timer), once the room around the
  // clip has finished building.
  bool nextTick = false;
};

struct FrameRule {
  int frame = 1;
  bool stop = true;                    // an animation frame plays on
  Actions actions;                     // entry steps, in order
  std::vector<std::string> pickups;    // "thingN": wired to the pick-up handler, hidden once taken
  std::vector<std::string> hotspots;   // "hitstobjM": wired to the use handler
  std::vector<StepTrigger> triggers;
  std::vector<TapCounter> counters;
  std::vector<TapSequence> sequences;
  std::vector<Jump> jumps;             // tried in order after everything above
};

struct SceneDesign {
  std::vector<FrameRule> frames;
};

// A level's scene clips: each symbol of the clip library with its design.
// The behaviour is bound to the symbol wherever it stands; `at` is where the
// level places its one instance, so that the asset check finds a clip that
// was moved, renamed or bound to another symbol.
struct NamedScene {
  std::string symbol;
  ClipRef at;  // inRoom("place5/loc"), inLevel("panel1/tg_136"), inStrip("stobj2/obj2")
  SceneDesign design;
  // Puzzles placed in the clip, each an instance that bears its symbol's
  // name ("zoo1"): the lock it opens on, or whose success it shows.
  std::vector<std::string> puzzles;
};
using SceneTable = std::vector<NamedScene>;

}  // namespace engine
