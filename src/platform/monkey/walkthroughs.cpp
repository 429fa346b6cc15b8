/*
 * Scans one folder for walkthrough scripts and loads their commands into memory, noting a progress
 * store when one lies beside the script.
 */
#include "platform/monkey/walkthroughs.hpp"

#include <algorithm>
#include <fstream>
#include <regex>

namespace platform::monkey {

std::vector<Walkthrough> findWalkthroughs(const std::filesystem::path& dir) {
  std::vector<Walkthrough> out;
  std::error_code ec;
  if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return out;
  static const std::regex kName("level[0-9]+_walkthrough\\.ahs");
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || !std::regex_match(name, kName)) continue;
    Walkthrough w{name, {}};
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      auto first = line.find_first_not_of(" \t\r");
      if (first == std::string::npos || line[first] == '#') continue;
      w.commands.push_back(line.substr(first));
    }
    auto progress = entry.path();
    progress.replace_extension(".store");
    if (std::filesystem::is_regular_file(progress, ec)) w.progress = progress;
    // A script without commands is left out because a replay takes a random number modulo the
    // command count, which must not be zero.
    if (!w.commands.empty()) out.push_back(std::move(w));
  }
  // Directory order is unspecified and a replay picks by index, so sorting keeps a seed's choice
  // stable. Names compare as text: level10 comes before level2.
  std::sort(out.begin(), out.end(), [](const Walkthrough& a, const Walkthrough& b) { return a.name < b.name; });
  return out;
}

}  // namespace platform::monkey
