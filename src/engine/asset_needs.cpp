/*
 * Walks the tables that drive a level and its scenes and flattens what they address into two
 * lists: clip needs, each a symbol, a path, a frame and the symbol it should be an instance of,
 * and the names of flags and counters. Level and scene tables funnel their conditions and steps
 * through the same visitors, which resolve each clip reference to the symbol that owns the path.
 * Entries are appended in table order and duplicates stay. Conditions are only collected here, not
 * evaluated.
 */
#include "engine/asset_needs.hpp"

#include <type_traits>
#include <variant>

#include "engine/names.hpp"

namespace engine {

// An empty path means the symbol itself and an empty frame asks for none in particular. The frame
// is text because it may be a label or a number.
void AssetNeeds::add(std::string symbol, std::string path, std::string frame, std::string instanceOf) {
  needs_.push_back({std::move(symbol), std::move(path), std::move(frame), std::move(instanceOf)});
}

// Blank names, such as an unused guard, are skipped.
void AssetNeeds::addFlag(const std::string& name) {
  if (!name.empty()) flags_.push_back(name);
}

// Frame 0 or below asks only for the clip. For example, inRoom("place5") with frame 2 becomes the
// level symbol, path "baseImage/place5", frame "2".
void AssetNeeds::addRef(const std::string& symbol, const ClipRef& ref, int frame, std::string instanceOf) {
  std::string f = frame > 0 ? std::to_string(frame) : std::string();
  // An empty path yields the base alone, without a trailing slash.
  auto under = [&](const std::string& base) { return ref.path.empty() ? base : base + "/" + ref.path; };
  switch (ref.scope) {
    case Scope::Level: add(level_, ref.path, f, std::move(instanceOf)); break;
    case Scope::Room: add(level_, under("baseImage"), f, std::move(instanceOf)); break;
    case Scope::Strip: add(level_, under(std::string(strip_)), f, std::move(instanceOf)); break;
    case Scope::Self: add(symbol, ref.path, f, std::move(instanceOf)); break;
    case Scope::Parent: break;  // known only where the clip is placed
  }
}

void AssetNeeds::addConditions(const std::string& symbol, const Conditions& conditions) {
  for (const auto& condition : conditions)
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          // Counters share the list with flags. RoomIs matches no branch and adds nothing.
          if constexpr (std::is_same_v<T, FrameIs>) addRef(symbol, c.clip, c.frame);
          else if constexpr (std::is_same_v<T, FlagSet> || std::is_same_v<T, FlagClear>) addFlag(c.flag);
          else if constexpr (std::is_same_v<T, CountIs>) addFlag(c.counter);
        },
        condition);
}

// Steps without a branch here, such as RemoveItem or Rezoom, add nothing; addLevel lists the
// blocker clip and the re-zooms' own steps. A new step type that names a clip or flag needs a
// branch, since it would otherwise be skipped silently.
void AssetNeeds::addAction(const std::string& symbol, const Action& action) {
  std::visit(
      [&](const auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, GotoFrame>) addRef(symbol, s.clip, s.frame);
        else if constexpr (std::is_same_v<T, NextFrame> || std::is_same_v<T, SetShown> || std::is_same_v<T, SetAlpha>)
          addRef(symbol, s.clip, 0);
        else if constexpr (std::is_same_v<T, ShowCount>) {
          // The frame comes from the counter at run time, so only the clip can be asked for.
          addRef(symbol, s.clip, 0);
          addFlag(s.counter);
        } else if constexpr (std::is_same_v<T, SetFlag>) addFlag(s.flag);
        else if constexpr (std::is_same_v<T, Count> || std::is_same_v<T, SetCount>) addFlag(s.counter);
        else if constexpr (std::is_same_v<T, HideLevelButton>) add(level_, s.name);
        else if constexpr (std::is_same_v<T, After>) addActions(symbol, s.then);
        else if constexpr (std::is_same_v<T, OnlyIf>) {
          // Both parts are collected whether or not the conditions could ever hold.
          addConditions(symbol, s.when);
          addActions(symbol, s.then);
        }
      },
      action.step);
}

// Calls back into addAction, so steps nested in After and OnlyIf are followed to any depth.
void AssetNeeds::addActions(const std::string& symbol, const Actions& actions) {
  for (const auto& a : actions) addAction(symbol, a);
}

void AssetNeeds::addLevel(const LevelDesign& design) {
  for (std::size_t r = 0; r < design.rooms.size(); ++r) {
    const RoomDesign& room = design.rooms[r];
    add(level_, "", room.label);
    // The first room, r = 0, needs frame "2" and the third needs "4".
    add(level_, "", std::to_string(r + 2));  // room frames follow the pass-through frame
    add(level_, "baseImage");
    add(level_, room.backButton);
    // Hit areas count from 1: three zoom factors need hit1 to hit3.
    for (std::size_t k = 1; k <= room.zoomFactors.size(); ++k) add(level_, "hit" + std::to_string(k));
    for (const auto& [area, label] : room.leadsTo) add(level_, "", label);
    for (const auto& [area, when] : room.areaHiddenWhen) addConditions(level_, when);
    for (const auto& [area, name] : room.hiddenWhileZoomed) add(level_, "baseImage/" + name);
    addConditions(level_, room.heldAfterZoomOutWhen);
  }
  for (const auto& [name, value] : design.counterStarts) addFlag(name);
  for (const FixedRemoval* f : {&design.freeFun1, &design.freeFun2}) addFlag(f->guard);
  const StripLayout& strip = design.strip;
  // This parent comes from the design, while Strip references use strip_ from the constructor;
  // changing one does not move the other.
  const std::string under = std::string(strip.parent) + "/";
  add(level_, std::string(strip.parent));
  for (auto name : {"next_inv", "prev_inv", "nhit", "phit", "stop_mc", "panel_stop_mc", "levelCompleted",
                    "levelCompleted/txt"})
    add(level_, name);
  for (int i = 1; i <= strip.slots; ++i) add(level_, under + std::string(strip.marker) + std::to_string(i));
  for (int id = 1; id <= design.itemCount; ++id) add(level_, under + std::string(strip.icon) + std::to_string(id));
  for (int n = 1; n <= design.panelCount; ++n) {
    add(level_, "panel" + std::to_string(n));
    add(level_, "panel" + std::to_string(n) + "/close1");
  }
  for (const auto& [panel, container] : design.containers) {
    addConditions(level_, container.taken);
    addFlag(container.guard);
  }
  for (const FollowUp& f : design.rezooms) {
    // An area of 0 or below names no hit clip, but the steps are still collected.
    if (f.area > 0) add(level_, "hit" + std::to_string(f.area));
    addActions(level_, f.atEnd);
  }
  for (const auto& rule : design.useRules) {
    addConditions(level_, rule.when);
    addActions(level_, rule.then);
  }
}

void AssetNeeds::addScenes(const SceneTable& scenes) {
  for (const auto& s : scenes) {
    addScene(s.symbol, s.design);
    addRef(s.symbol, s.at, 0, s.symbol);
    // The puzzle's name serves both as the child's path in the scene and as the symbol expected
    // there.
    for (const auto& puzzle : s.puzzles) addRef(s.symbol, self(puzzle), 0, puzzle);
  }
}

void AssetNeeds::addScene(const std::string& symbol, const SceneDesign& design) {
  for (const auto& rule : design.frames) {
    add(symbol, "", std::to_string(rule.frame));
    addActions(symbol, rule.actions);
    for (const auto& name : rule.pickups) {
      add(symbol, name);
      // A pickup for which numberAfter gives 3 adds "th3"; a result of 0 adds no flag.
      if (int n = numberAfter(name, "thing")) addFlag("th" + std::to_string(n));  // the flag its taking sets
    }
    for (const auto& name : rule.hotspots) add(symbol, name);
    for (const auto& t : rule.triggers) {
      add(symbol, t.child);
      addConditions(symbol, t.when);
      addActions(symbol, t.then);
    }
    for (const auto& c : rule.counters) {
      add(symbol, c.child, std::to_string(c.playFrom));
      addFlag(c.doneFlag);
      addActions(symbol, c.then);
    }
    for (const auto& s : rule.sequences) {
      for (const auto& piece : s.pieces) add(symbol, piece, "2");  // a click plays it from frame 2
      addFlag(s.doneFlag);
      addActions(symbol, s.then);
    }
    for (const auto& j : rule.jumps) {
      addConditions(symbol, j.when);
      // The jump's target is a frame of the scene clip itself, hence the empty path.
      add(symbol, "", std::to_string(j.frame));
    }
  }
}

}  // namespace engine
