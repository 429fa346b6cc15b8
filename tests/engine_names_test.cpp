// The engine serves every level and names none of them: no view, child,
// flag or counter that a level's design declares appears in the engine's
// code, so a level's content lives in its design alone. The names are read
// from the designs themselves, so a name added to a level is checked too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/asset_needs.hpp"
#include "levels/level1.hpp"
#include "levels/level2.hpp"
#include "levels/level2_scenes.hpp"
#include "levels/level3.hpp"
#include "levels/level3_scenes.hpp"
#include "levels/level4.hpp"
#include "levels/level4_scenes.hpp"
#include "levels/level5.hpp"
#include "levels/level5_scenes.hpp"

namespace {

namespace fs = std::filesystem;

// Names of the engine's own forms that a level's design names too: the
// trigger child of the scene clips of levels 2 to 5 is `zs1` (also a close-up
// of level 1), and each item panel closes by its child `close1` (which a
// scene of level 3 wires as well); the pick-ups of the zooming levels are
// `thingN` and the blockers of their strip's arrows `nhit` and `phit`, as
// level 1 names its own.
const std::set<std::string> kFormNames = {"zs1", "close1", "thing", "nhit", "phit"};

// The clips a step's reference starts from: the engine resolves them itself.
const std::set<std::string> kScopeRoots = {"baseImage", "storagedevice"};

struct LevelNames {
  std::set<std::string> exact;     // a literal or a step of a literal path
  std::set<std::string> families;  // a prefix the engine would number itself
};

void addPath(LevelNames& names, std::string_view path) {
  std::string segment;
  std::istringstream in{std::string(path)};
  while (std::getline(in, segment, '/'))
    if (!segment.empty() && !kScopeRoots.count(segment)) names.exact.insert(segment);
}

// "birdBoolean3" is also the family "birdBoolean".
void addFlag(LevelNames& names, const std::string& flag) {
  names.exact.insert(flag);
  auto end = flag.find_last_not_of("0123456789");
  if (end != std::string::npos && end + 1 < flag.size()) names.families.insert(flag.substr(0, end + 1));
}

bool isNumber(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

void addNeeds(LevelNames& names, engine::AssetNeeds& needs) {
  for (const auto& flag : needs.flagsNamed()) names.exact.insert(flag);
  for (const auto& need : needs.take()) {
    addPath(names, need.path);
    if (!isNumber(need.frame)) addPath(names, need.frame);
  }
}

void addViewStackLevel(LevelNames& names, const engine::view_stack::Design& d) {
  for (const auto& flag : d.flagNames.flags) addFlag(names, flag);
  for (const auto& counter : d.flagNames.counters) addFlag(names, counter);
  addPath(names, d.takenPrefix);
  const auto& c = d.controls;
  for (auto s : {c.back, c.home, c.pause, c.homePanel, c.homeYes, c.homeNo, c.cover, c.pausePanel, c.mute, c.prevPage,
                 c.nextPage, c.prevBlocked, c.nextBlocked, c.itemPanel, c.itemPanelClose, c.pickup, c.roomHotspot,
                 c.useHotspot, c.homeScreen})
    addPath(names, s);
  for (const auto& v : d.views) {
    for (auto s : {v.label, v.back}) addPath(names, s);
    for (auto s : v.scenery) addPath(names, s);
    for (auto s : v.clears) addFlag(names, std::string(s));
  }
  for (const auto& r : d.rooms) {
    for (auto s : {r.room, r.arrow, r.arrowTo}) addPath(names, s);
    for (auto s : r.targets) addPath(names, s);
  }
  for (const auto& b : d.viewButtons)
    for (auto s : {b.view, b.path, b.leadsTo}) addPath(names, s);
  for (const auto& o : d.delayedOpenings)
    for (auto s : {o.view, o.flag, o.path}) addPath(names, s);
  for (const auto& p : d.pickupRules) {
    addPath(names, p.sets);
    for (auto s : p.needs) addPath(names, s);
  }
  for (auto s : d.puzzles) addPath(names, s);
  for (const auto& l : d.lookRules) {
    for (auto s : {l.when.flag, l.path}) addPath(names, s);
    for (auto s : l.views) addPath(names, s);
  }
  for (const auto& c : d.containers)
    for (auto s : {c.view, c.path, c.alsoHides}) addPath(names, s);
  for (const auto& u : d.useRules) {
    for (auto s : {u.view, u.flag, u.check}) addPath(names, s);
    for (const auto& e : u.effects) addPath(names, e.path);
  }
  for (const auto& h : d.useHotspots) {
    addPath(names, h.view);
    for (auto s : h.paths) addPath(names, s);
  }
  for (const auto& g : d.groupChecks) {
    for (auto s : {g.name, g.sets, g.path, g.showsView}) addPath(names, s);
    for (auto s : g.needs) addPath(names, s);
  }
  for (auto s : {d.tapOrder.view, d.tapOrder.wiredWhile}) addPath(names, s);
  for (const auto& t : d.tapOrder.steps)
    for (auto s : {t.path, t.sets}) addPath(names, s);
  for (const auto& p : d.panelItems) {
    for (auto s : {p.part, p.partFlag, p.openedFlag, p.openingSets}) addPath(names, s);
    for (auto s : p.usedUpBy) addPath(names, s);
  }
}

void addZoomLevel(LevelNames& names, const engine::LevelDesign& d, const engine::SceneTable& scenes) {
  engine::AssetNeeds needs("level");
  for (const auto& room : d.rooms) {
    addPath(names, room.label);
    for (const auto& [area, label] : room.leadsTo) addPath(names, label);
    for (const auto& [area, child] : room.hiddenWhileZoomed) addPath(names, child);
    for (const auto& [area, when] : room.areaHiddenWhen) needs.addConditions("level", when);
    needs.addConditions("level", room.heldAfterZoomOutWhen);
  }
  for (const auto& [name, value] : d.counterStarts) names.exact.insert(name);
  for (const auto& [panel, container] : d.containers) {
    names.exact.insert(container.guard);
    needs.addConditions("level", container.taken);
  }
  for (const auto* f : {&d.freeFun1, &d.freeFun2})
    if (!f->guard.empty()) names.exact.insert(f->guard);
  for (const auto& f : d.rezooms) needs.addActions("level", f.atEnd);
  for (const auto& rule : d.useRules) {
    needs.addConditions("level", rule.when);
    needs.addActions("level", rule.then);
  }
  needs.addScenes(scenes);
  addNeeds(names, needs);
}

LevelNames everyLevelsNames() {
  LevelNames names;
  const engine::LevelDesign& first = levels::level1Design();
  addViewStackLevel(names, *first.views);
  for (auto s : {first.strip.parent, first.strip.icon}) addPath(names, s);
  addZoomLevel(names, levels::level2Design(), levels::level2Scenes());
  addZoomLevel(names, levels::level3Design(), levels::level3Scenes());
  addZoomLevel(names, levels::level4Design(), levels::level4Scenes());
  addZoomLevel(names, levels::level5Design(), levels::level5Scenes());
  for (const auto& n : kFormNames) names.exact.erase(n);
  names.exact.erase("");
  return names;
}

// Each string literal of the code outside comments that names one of the
// levels' names, as "FILE:LINE: 'NAME'".
std::vector<std::string> levelNamesIn(const std::string& file, std::istream& code, const LevelNames& names) {
  static const std::regex kLiteral(R"re("((?:[^"\\]|\\.)*)")re");
  std::vector<std::string> faults;
  int lineNo = 0;
  for (std::string line; std::getline(code, line);) {
    ++lineNo;
    // A comment starts at the first // outside a literal.
    std::string text;
    bool inLiteral = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\' && inLiteral) {
        text += line.substr(i, 2);
        ++i;
        continue;
      }
      if (line[i] == '"') inLiteral = !inLiteral;
      if (!inLiteral && line.compare(i, 2, "//") == 0) break;
      text += line[i];
    }
    for (std::sregex_iterator m(text.begin(), text.end(), kLiteral), end; m != end; ++m) {
      const std::string literal = (*m)[1].str();
      std::set<std::string> hits;
      if (names.families.count(literal)) hits.insert(literal);
      std::string segment;
      std::istringstream in(literal);
      while (std::getline(in, segment, '/'))
        if (names.exact.count(segment)) hits.insert(segment);
      for (const auto& h : hits) faults.push_back(file + ":" + std::to_string(lineNo) + ": '" + h + "'");
    }
  }
  return faults;
}

TEST(EngineNames, NoEngineSourceNamesAViewChildOrFlagOfALevel) {
  const LevelNames names = everyLevelsNames();
  // The designs are read at all: a name of each kind is among them.
  for (auto expected : {"zs18", "finalDoor", "d33", "snakePuz", "diss", "kk7", "th5"})
    EXPECT_TRUE(names.exact.count(expected)) << expected;
  EXPECT_TRUE(names.families.count("birdBoolean"));

  const fs::path engine = fs::path(AFTERHOURS_SOURCE_DIR) / "engine";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(engine))
    if (entry.path().extension() == ".cpp" || entry.path().extension() == ".hpp") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    std::ifstream in(file);
    for (const auto& fault : levelNamesIn(file.filename().string(), in, names)) ADD_FAILURE() << fault;
  }
}

// The scan itself, on a few lines: literals and paths are caught, comments
// and names that merely contain a level's name are not.
TEST(EngineNames, TheScanFindsLiteralsAndPathStepsButNotComments) {
  LevelNames names;
  addFlag(names, "birdBoolean2");
  addPath(names, "cupboard/door");
  std::istringstream code(
      "if (view == \"cupboard\") open();  // \"door\" in a comment\n"
      "at(\"hall/door\");\n"
      "set(\"birdBoolean\" + std::to_string(k));\n"
      "set(\"birdBoolean2\");\n"
      "show(\"doorway\", \"a \\\" quote\"); // \"cupboard\"\n"
      "// at(\"cupboard\")\n");
  const std::vector<std::string> expected = {"x.cpp:1: 'cupboard'", "x.cpp:2: 'door'", "x.cpp:3: 'birdBoolean'",
                                             "x.cpp:4: 'birdBoolean2'"};
  EXPECT_EQ(levelNamesIn("x.cpp", code, names), expected);
}

}  // namespace
