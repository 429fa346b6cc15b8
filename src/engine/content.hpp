#pragma once
// The vocabulary in which level content is written: references to clips,
// conditions on the level's state and the steps that content takes. Scene
// clips, use rules and puzzles are tables of these; the engine interprets them.
#include <string>
#include <variant>
#include <vector>

namespace engine {

// Where a path to a clip starts.
enum class Scope {
  Level,  // the level object: "panel4/objj"
  Room,   // the current room's picture `baseImage`: "place5"
  Strip,  // the inventory strip `storagedevice`: "stobj2/obj2"
  Self,   // the clip whose rule runs ("" is the clip itself)
  Parent, // the clip that holds it: an inner animation moving its outer clip on
};

struct ClipRef {
  Scope scope = Scope::Self;
  std::string path;
};

inline ClipRef self(std::string path = {}) { return {Scope::Self, std::move(path)}; }
inline ClipRef inRoom(std::string path) { return {Scope::Room, std::move(path)}; }
inline ClipRef inLevel(std::string path) { return {Scope::Level, std::move(path)}; }
inline ClipRef inStrip(std::string path) { return {Scope::Strip, std::move(path)}; }
inline ClipRef outer(std::string path = {}) { return {Scope::Parent, std::move(path)}; }

// ---- conditions

struct FlagSet {  // a level flag ("pan4") is set
  std::string flag;
};
struct FlagClear {
  std::string flag;
};
struct RoomIs {  // the label of the level's current frame
  std::string label;
};
struct FrameIs {  // a named clip shows a frame
  ClipRef clip;
  int frame = 1;
};
struct CountIs {  // a counter ("kk7") holds a value
  std::string counter;
  int value = 0;
};
using Condition = std::variant<FlagSet, FlagClear, RoomIs, FrameIs, CountIs>;
using Conditions = std::vector<Condition>;  // all must hold

inline Condition flagSet(std::string f) { return FlagSet{std::move(f)}; }
inline Condition flagClear(std::string f) { return FlagClear{std::move(f)}; }
inline Condition roomIs(std::string label) { return RoomIs{std::move(label)}; }
inline Condition frameIs(ClipRef c, int frame) { return FrameIs{std::move(c), frame}; }
inline Condition countIs(std::string counter, int value) { return CountIs{std::move(counter), value}; }

// ---- steps

// Operations of the level that content asks for by name.
enum class LevelOp {
  ZoomOutSide,      // pbackfunkctionk1: zoom the side room out
  ReachExit,        // the exit clip's end frame: options hidden, completion 400 ms later
  FreeFun1,         // freefun1: remove the level's first fixed item, once
  FreeFun2,         // freefun2
};

struct Action;

struct SetFlag {
  std::string flag;
  bool on = true;
};
struct GotoFrame {  // shows a frame, or plays from it
  ClipRef clip;
  int frame = 1;
  bool play = false;
};
struct NextFrame {  // the frame after the current one, shown or played on from
  ClipRef clip;
  bool play = false;
};
struct Count {  // a counter goes up
  std::string counter;
  int by = 1;
};
struct SetCount {  // a counter takes a value (a frame to restore later)
  std::string counter;
  int value = 0;
};
struct ShowCount {  // a clip shows the frame a counter holds
  ClipRef clip;
  std::string counter;
};
struct SetShown {
  ClipRef clip;
  bool shown = true;
};
struct SetAlpha {  // a clip fades to an opacity at once (a bar made solid)
  ClipRef clip;
  double alpha = 1;
};
struct ShowBlocker {  // the level's `panel_stop_mc`
  bool shown = true;
};
struct HideLevelButton {  // a back button of the level (`vback_btn` ...)
  std::string name;
};
struct RemoveItem {  // item 0: the item last tapped in the strip (freeobject)
  int item = 0;
};
struct AskInterstitial {};
struct CallLevel {
  LevelOp op;
};
struct Rezoom {  // the level's scripted re-zoom of that number, from 1 (pbackfunction1)
  int number = 1;
};
struct After {  // a one-shot timer; it acts on the state at the moment it fires
  double ms = 0;
  std::vector<Action> then;
};
struct OnlyIf {
  Conditions when;
  std::vector<Action> then;
};

struct Action {
  std::variant<SetFlag, GotoFrame, NextFrame, Count, SetCount, ShowCount, SetShown, SetAlpha, ShowBlocker, HideLevelButton, RemoveItem, AskInterstitial, CallLevel,
               Rezoom, After, OnlyIf>
      step;
};
using Actions = std::vector<Action>;

inline Action setFlag(std::string f) { return {SetFlag{std::move(f), true}}; }
inline Action show(ClipRef c, int frame) { return {GotoFrame{std::move(c), frame, false}}; }
inline Action playFrom(ClipRef c, int frame) { return {GotoFrame{std::move(c), frame, true}}; }
inline Action nextFrame(ClipRef c) { return {NextFrame{std::move(c), false}}; }
inline Action playOn(ClipRef c) { return {NextFrame{std::move(c), true}}; }
inline Action count(std::string counter, int by = 1) { return {Count{std::move(counter), by}}; }
inline Action setCount(std::string counter, int value) { return {SetCount{std::move(counter), value}}; }
inline Action showCount(ClipRef c, std::string counter) { return {ShowCount{std::move(c), std::move(counter)}}; }
inline Action hide(ClipRef c) { return {SetShown{std::move(c), false}}; }
inline Action reveal(ClipRef c) { return {SetShown{std::move(c), true}}; }
inline Action setAlpha(ClipRef c, double alpha) { return {SetAlpha{std::move(c), alpha}}; }
inline Action blocker(bool shown) { return {ShowBlocker{shown}}; }
inline Action hideButton(std::string name) { return {HideLevelButton{std::move(name)}}; }
inline Action removeSelected() { return {RemoveItem{0}}; }
inline Action removeItem(int id) { return {RemoveItem{id}}; }
inline Action interstitial() { return {AskInterstitial{}}; }
inline Action call(LevelOp op) { return {CallLevel{op}}; }
inline Action rezoom(int number) { return {Rezoom{number}}; }
inline Action after(double ms, Actions then) { return {After{ms, std::move(then)}}; }
inline Action onlyIf(Conditions when, Actions then) { return {OnlyIf{std::move(when), std::move(then)}}; }

}  // namespace engine
