#pragma once
// A level's steps to its exit, as the hint lantern reads them, and the map of
// the places a player can stand in. Every level writes its own table next to
// its content; the lantern reads them all the same way, through the fields
// and clips that every level already answers the automation protocol with.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::hints {

// What the lantern may ask of a running level. Paths are chains of instance
// names from the level object ("baseImage/place5", "panel4/close1").
class LevelState {
 public:
  virtual ~LevelState() = default;
  virtual std::optional<std::string> field(const std::string& name) const = 0;
  virtual std::optional<int> frame(const std::string& path) const = 0;  // nullopt: no such clip
  virtual std::optional<double> y(const std::string& path) const = 0;
  virtual bool visible(const std::string& path) const = 0;  // false also when absent
};

// One condition on the level's state: a field ("th9") holds a value, or a
// clip ("storagedevice/stobj2/obj2") shows a frame.
struct Check {
  std::string name;  // a field, or a clip path when `frame` is set
  std::string value = "true";
  int frame = 0;
  bool holds = true;  // false: the condition must not hold
};
inline Check isSet(std::string flag) { return {std::move(flag)}; }
inline Check notSet(std::string flag) { return {std::move(flag), "true", 0, false}; }
inline Check equals(std::string field, std::string value) { return {std::move(field), std::move(value)}; }
inline Check shows(std::string path, int frame) { return {std::move(path), {}, frame}; }
using Checks = std::vector<Check>;

// A clip to point at and the place it is seen from: a room ("bg1"), a zoom
// of it ("bg1/hit3"), a close-up view ("zs16") or an item's panel ("panel4").
struct Spot {
  std::string place;
  std::string path;
};

enum class Kind {
  Take,    // a pick-up
  Use,     // an item of the strip on a hotspot
  Open,    // a trigger, a lid, a read paper: a tap that moves a clip on
  Puzzle,  // pieces to arrange; its clue may be drawn elsewhere
};

struct Step {
  Kind kind = Kind::Open;
  Checks needs;  // all hold before the step can be taken
  Checks done;   // all hold once it is taken
  Spot target;
  int item = 0;  // Use: the item to select first
  std::optional<Spot> clue;
};

// Rows as the tables write them. `done` is what the step sets.
inline Step take(std::string place, std::string pickup, Checks done, Checks needs = {}) {
  return {Kind::Take, std::move(needs), std::move(done), {std::move(place), std::move(pickup)}};
}
inline Step use(std::string place, std::string hotspot, int item, Checks done, Checks needs = {}) {
  return {Kind::Use, std::move(needs), std::move(done), {std::move(place), std::move(hotspot)}, item};
}
inline Step open(std::string place, std::string trigger, Checks done, Checks needs = {}) {
  return {Kind::Open, std::move(needs), std::move(done), {std::move(place), std::move(trigger)}};
}
inline Step puzzle(std::string place, std::string pieces, Checks done, Checks needs = {}, std::optional<Spot> clue = {}) {
  return {Kind::Puzzle, std::move(needs), std::move(done), {std::move(place), std::move(pieces)}, 0, std::move(clue)};
}

// A tap that moves the player from one place to another. `from` empty: from
// any room or zoom (an item's icon opening its panel). `item` set: the tap
// is that item's icon in the strip, which may sit on another page.
struct Way {
  std::string from, to, tap;
  int item = 0;
};

// Where the player stands, read from the level: the scene place, the open
// panel over it (empty for none), the selected item (0 for none).
struct Standing {
  std::string place;
  std::string panel;
  int selected = 0;
};

// The level's strip, for items on another page than the one shown.
struct Strip {
  std::string icon;       // "storagedevice/stobj": followed by the item
  std::string slotField;  // "refid": followed by the item, the slot it is in
  std::string pageField = "scount1";
  int perPage = 5;
  std::string next, prev;  // paging arrows
};

struct Book {
  std::vector<Way> ways;
  std::vector<Step> steps;
  Strip strip;
  std::function<Standing(const LevelState&)> where;
  // The level takes no taps now (a zoom or a scene in motion, a pause): the
  // lantern waits.
  std::function<bool(const LevelState&)> busy;
};

}  // namespace engine::hints
