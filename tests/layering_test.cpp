// The folders of src/ stand in layers (README, Layout): a folder includes
// only the folders it stands on and what lies under them, never one above it
// or beside it, and the runtime at the bottom names nothing of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

struct Layer {
  std::string folder;  // under src/; "" for the program's own main.cpp
  std::vector<std::string> standsOn;
};

// Each folder with the folders right under it; what those stand on lies
// under it too.
const std::vector<Layer> kLayers = {
    {"stage", {}},
    {"engine", {"stage"}},
    {"puzzles", {"engine"}},
    {"levels", {"puzzles"}},
    {"shell", {"engine"}},
    {"demo", {"stage"}},
    {"platform", {"stage"}},
    {"platform/monkey", {"platform", "shell"}},
    {"platform/web", {"shell", "levels", "demo"}},
    {"", {"platform/monkey", "platform", "shell", "levels", "demo"}},
};

// Words of the game that a generic runtime has no use for.
const std::regex kGameWords(R"(\b(advert\w*|rating\w*|museum\w*|inventor(y|ies)|puzzles?)\b)", std::regex::icase);

// The layer a folder belongs to: the longest one it lies in. The program's
// own folder holds only itself, not the folders of no layer under it.
const Layer* layerOf(std::span<const Layer> layers, const std::string& folder) {
  const Layer* best = nullptr;
  for (const auto& l : layers) {
    bool inside = l.folder.empty() ? folder.empty()
                                   : folder == l.folder || folder.starts_with(l.folder + "/");
    if (inside && (!best || l.folder.size() > best->folder.size())) best = &l;
  }
  return best;
}

// Every layer under each one, or the fault of a loop among them.
std::map<std::string, std::set<std::string>> layersUnder(std::span<const Layer> layers,
                                                         std::vector<std::string>& faults) {
  std::map<std::string, const Layer*> byName;
  for (const auto& l : layers) byName[l.folder] = &l;
  std::map<std::string, std::set<std::string>> under;
  std::set<std::string> open;
  auto visit = [&](auto& self, const Layer& l) -> void {
    if (under.count(l.folder)) return;
    if (!open.insert(l.folder).second) {
      faults.push_back("the layers loop through '" + l.folder + "'");
      return;
    }
    std::set<std::string> below;
    for (const auto& name : l.standsOn) {
      auto it = byName.find(name);
      if (it == byName.end()) {
        faults.push_back("'" + l.folder + "' stands on '" + name + "', which is no layer");
        continue;
      }
      self(self, *it->second);
      below.insert(name);
      below.insert(under[name].begin(), under[name].end());
    }
    open.erase(l.folder);
    under[l.folder] = std::move(below);
  };
  for (const auto& l : layers) visit(visit, l);
  return under;
}

bool isSource(const fs::path& p) {
  const auto e = p.extension();
  return e == ".cpp" || e == ".hpp" || e == ".cc" || e == ".h";
}

std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::vector<std::string> layeringFaults(const fs::path& src, std::span<const Layer> layers,
                                        const std::string& bottom) {
  std::vector<std::string> faults;
  auto under = layersUnder(layers, faults);
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(src))
    if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const std::string name = fs::relative(file, src).generic_string();
    const Layer* own = layerOf(layers, folderOf(name));
    if (!own) {
      faults.push_back(name + ": its folder is in no layer");
      continue;
    }
    std::ifstream in(file);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
      ++lineNo;
      const std::string where = name + ":" + std::to_string(lineNo);
      std::smatch m;
      if (own->folder == bottom && std::regex_search(line, m, kGameWords))
        faults.push_back(where + ": the runtime names the game ('" + m.str(1) + "')");
      if (!std::regex_search(line, m, kInclude)) continue;
      const std::string included = m.str(1);
      const Layer* target = layerOf(layers, folderOf(included));
      if (!target) faults.push_back(where + ": includes " + included + ", which is in no layer");
      else if (target != own && !under[own->folder].count(target->folder))
        faults.push_back(where + ": includes " + included + ", but '" + own->folder + "' does not stand on '" +
                         target->folder + "'");
    }
  }
  return faults;
}

void writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(Layering, NoFolderOfTheGameIncludesOneAboveOrBesideIt) {
  for (const auto& fault : layeringFaults(AFTERHOURS_SOURCE_DIR, kLayers, "stage")) ADD_FAILURE() << fault;
}

// The check itself, on a small tree: a base, two folders beside each other
// on it, and a top.
TEST(Layering, ReportsEachIncludeThatRunsUpOrSidewaysAndTheRuntimeNamingTheGame) {
  testing_support::TempDir dir;
  const fs::path src = dir.path();
  const std::vector<Layer> layers = {{"base", {}}, {"left", {"base"}}, {"right", {"base"}}, {"top", {"left", "right"}}};
  writeFile(src / "base/clock.hpp", "#include <vector>\n#include \"base/sub/ticks.hpp\"\n");
  writeFile(src / "base/sub/ticks.hpp", "#include \"base/clock.hpp\"\n// counts the ticks\n");
  writeFile(src / "left/a.cpp", "#include \"base/clock.hpp\"\n#include \"left/a.hpp\"\n");
  writeFile(src / "right/b.cpp", "#include \"left/a.hpp\"\n");
  writeFile(src / "base/up.cpp", "  #  include \"top/main.hpp\"\n");
  writeFile(src / "base/shown.cpp", "int interstitialAdverts = 0;  // a Rating prompt\n");
  writeFile(src / "top/main.cpp", "#include \"right/b.hpp\"\n#include \"base/clock.hpp\"\n#include \"elsewhere/x.hpp\"\n");
  writeFile(src / "stray/c.cpp", "#include \"base/clock.hpp\"\n");
  writeFile(src / "base/notes.txt", "#include \"top/main.hpp\"  advert\n");  // no source: not read
  const std::vector<std::string> expected = {
      "base/shown.cpp:1: the runtime names the game ('Rating')",
      "base/up.cpp:1: includes top/main.hpp, but 'base' does not stand on 'top'",
      "right/b.cpp:1: includes left/a.hpp, but 'right' does not stand on 'left'",
      "stray/c.cpp: its folder is in no layer",
      "top/main.cpp:3: includes elsewhere/x.hpp, which is in no layer",
  };
  EXPECT_EQ(layeringFaults(src, layers, "base"), expected);
}

TEST(Layering, ReportsALoopAmongTheLayersAndAFolderStandingOnNone) {
  testing_support::TempDir dir;
  writeFile(dir.path() / "a/x.cpp", "\n");
  const std::vector<Layer> layers = {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a", "d"}}};
  const auto faults = layeringFaults(dir.path(), layers, "a");
  const std::vector<std::string> expected = {"the layers loop through 'a'", "'c' stands on 'd', which is no layer"};
  EXPECT_EQ(faults, expected);
}

}  // namespace
