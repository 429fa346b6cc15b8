#pragma once
// What a level's code addresses in the clip library, read from the same
// tables that drive it, so that a renamed child or a missing frame is found
// when the assets are checked rather than by a player.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content.hpp"
#include "engine/level_design.hpp"
#include "engine/scene_design.hpp"
#include "engine/strip_layout.hpp"
#include "stage/library.hpp"

namespace engine {

class AssetNeeds {
 public:
  // `strip`: the parent of the level's strip, which steps on the strip address.
  explicit AssetNeeds(std::string levelSymbol, std::string_view strip = kZoomingStrip.parent)
      : level_(std::move(levelSymbol)), strip_(strip) {}

  // The level object's frames and children, its rooms, strip, panels and the
  // clips its use rules and scripted re-zooms act on.
  void addLevel(const LevelDesign& design);
  // A scene clip's frames, the children each frame wires and the clips its
  // steps and checks address.
  void addScene(const std::string& symbol, const SceneDesign& design);
  // Each row's scene, its instance where the row places it and the puzzles
  // inside it, each of the symbol named.
  void addScenes(const SceneTable& scenes);
  // Steps and checks run on behalf of a clip of `symbol` (a puzzle's outcome).
  void addActions(const std::string& symbol, const Actions& actions);
  void addConditions(const std::string& symbol, const Conditions& conditions);
  void add(std::string symbol, std::string path, std::string frame = {}, std::string instanceOf = {});

  std::vector<stage::AssetNeed> take() { return std::move(needs_); }
  // Every level flag and counter the tables added so far read or set, as
  // they name it, so that one the level does not have can be found.
  const std::vector<std::string>& flagsNamed() const { return flags_; }

 private:
  void addRef(const std::string& symbol, const ClipRef& ref, int frame, std::string instanceOf = {});
  void addAction(const std::string& symbol, const Action& action);
  void addFlag(const std::string& name);

  std::string level_;
  std::string_view strip_;
  std::vector<stage::AssetNeed> needs_;
  std::vector<std::string> flags_;
};

}  // namespace engine
