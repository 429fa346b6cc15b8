#pragma once
#include <iosfwd>
#include <map>
#include <set>
#include <string>

namespace platform::monkey {

// What a run reached, kept as (kind, place, name) facts so that the runs of
// many seeds can be joined by joining their lines. The place is a level's
// number, "shell" for the clips around the levels, "-" for the game as a whole.
class Coverage {
 public:
  // Kinds of facts.
  static constexpr const char* kScreen = "screen";
  static constexpr const char* kEscape = "escape";
  static constexpr const char* kLevel = "level";
  static constexpr const char* kRoom = "room";
  static constexpr const char* kZoom = "zoom";
  static constexpr const char* kPanel = "panel";
  static constexpr const char* kPuzzle = "puzzle";
  static constexpr const char* kExit = "exit";
  static constexpr const char* kTakesPresses = "takes";
  static constexpr const char* kPressed = "pressed";
  static constexpr const char* kReplay = "replay";

  void add(const std::string& kind, const std::string& place, const std::string& name);
  bool has(const std::string& kind, const std::string& place, const std::string& name) const;
  std::size_t count(const std::string& kind, const std::string& place) const;

  // One fact a line, tab separated.
  void write(std::ostream& out) const;
  // Reads what write() wrote; lines of other shapes are skipped. Returns
  // how many lines were facts.
  std::size_t read(std::istream& in);
  // The report for a reader: per level what was entered, seen and done.
  void print(std::ostream& out) const;

 private:
  using Key = std::pair<std::string, std::string>;  // kind, place
  std::map<Key, std::set<std::string>> facts_;
};

}  // namespace platform::monkey
