#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/clip.hpp"

namespace stage {

class VectorArt;

// Placement values a keyframe may set; unset ones keep the previous key's.
struct PropSet {
  std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
  std::optional<bool> visible;
};

struct Keyframe {
  int frame = 1;
  PropSet props;
};

enum class PlacementKind { Symbol, Graphic, Text, HitArea };

// One child of a symbol's timeline: what it is, on which frames it lives and
// how it is placed on each of them.
struct Placement {
  PlacementKind kind = PlacementKind::Graphic;
  std::string instanceName;  // may be empty for plain artwork
  std::string symbolName;    // kind Symbol
  std::string artFile;       // kind Graphic, relative to the art folder
  std::shared_ptr<const VectorArt> art;
  TextStyle textStyle;       // kind Text
  std::string text;
  double hitW = 0, hitH = 0;  // kind HitArea
  int firstFrame = 1, lastFrame = 1;
  PropSet base;  // placement at its first frame
  std::vector<Keyframe> keys;  // sorted by frame, within [firstFrame, lastFrame]
  bool mouseEnabled = true;
  std::string file;
  int line = 0;

  bool livesOn(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
  // The placement line is the first defined point, so one key animates.
  bool animated() const { return !keys.empty(); }
  // Placement on `frame`: linear between the surrounding keys, held after the last.
  PropSet propsAt(int frame) const;
};

// A sound effect a frame starts (see the clip library's README).
struct FrameSound {
  std::string effect;
  std::string file;
  int line = 0;
};

struct Symbol {
  std::string name;
  int frames = 1;
  bool autoplay = false;  // clips rest on their first frame unless told to play
  std::map<int, std::string> labels;  // frame -> label
  std::map<int, FrameSound> sounds;   // frame -> the effect heard when the clip plays into it
  std::vector<Placement> placements;  // back to front
  std::string file;
  int line = 0;

  int frameOfLabel(std::string_view label) const;
};

// All symbols of the game, read from the human-editable *.clips files under
// the clip folder. Vector art is referenced by file under the art folder.
class Library {
 public:
  // Throws AssetError with file and line on the first error.
  static Library load(const std::filesystem::path& clipDir, const std::filesystem::path& artDir);
  // Pictures are parsed when first drawn; this parses every one now and
  // names each broken file with its line.
  std::vector<std::string> checkArt() const;
  // Names each frame's sound that has no file fx_NAME.ogg in `soundDir`.
  std::vector<std::string> checkSounds(const std::filesystem::path& soundDir) const;
  // Parses one text; for tests and tools.
  void parse(const std::string& text, const std::string& fileName, const std::filesystem::path& artDir);
  // Checks the cross references (symbols used by placements exist, ...).
  void link();

  std::shared_ptr<const Symbol> find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }
  const std::map<std::string, std::shared_ptr<Symbol>, std::less<>>& symbols() const { return symbols_; }

 private:
  std::map<std::string, std::shared_ptr<Symbol>, std::less<>> symbols_;
  std::map<std::string, std::shared_ptr<const VectorArt>> artCache_;
};

// What game code addresses in the library, declared next to that code so that
// `--check-assets` can verify it without playing the game.
struct AssetNeed {
  std::string symbol;  // symbol that must exist
  std::string path;    // a child chain ("a/b") that must exist on some frame of it, or ""
  std::string frame;   // a label or a frame number that the child (or the symbol) must have, or ""
  // The symbol the child must be an instance of, or "": code that binds
  // behaviour to a symbol and expects it at a place finds a re-bound child.
  std::string instanceOf;
};

// Returns one message per unmet need.
std::vector<std::string> checkNeeds(const Library& lib, const std::vector<AssetNeed>& needs);

}  // namespace stage
