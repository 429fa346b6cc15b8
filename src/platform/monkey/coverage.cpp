/*
 * Keeps what was reached as sets of names under a (kind, place) key, and turns them into lines of
 * text and back. The sets drop duplicates and read() adds to what is already there, so reading the
 * files of several runs into one object gives their union. print() makes its report from the same
 * facts.
 */
#include "platform/monkey/coverage.hpp"

#include <istream>
#include <ostream>
#include <sstream>

namespace platform::monkey {

void Coverage::add(const std::string& kind, const std::string& place, const std::string& name) {
  facts_[{kind, place}].insert(name);
}

bool Coverage::has(const std::string& kind, const std::string& place, const std::string& name) const {
  auto it = facts_.find({kind, place});
  return it != facts_.end() && it->second.count(name) > 0;
}

std::size_t Coverage::count(const std::string& kind, const std::string& place) const {
  auto it = facts_.find({kind, place});
  return it == facts_.end() ? 0 : it->second.size();
}

void Coverage::write(std::ostream& out) const {
  // Nothing is escaped, so a kind or place must hold no tab and no field a line feed. Map and set
  // are sorted, so equal facts give equal output.
  for (const auto& [key, names] : facts_)
    for (const auto& name : names) out << key.first << '\t' << key.second << '\t' << name << '\n';
}

std::size_t Coverage::read(std::istream& in) {
  std::size_t facts = 0;
  for (std::string line; std::getline(in, line);) {
    auto a = line.find('\t');
    // Only the first two tabs split a line: "room\t3\thall" has them at 4 and 6 and gives room, 3
    // and hall. Further tabs stay in the name.
    auto b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos) continue;
    add(line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1));
    // Facts known already count too, so this is the number of well-formed lines, not of new facts.
    ++facts;
  }
  return facts;
}

void Coverage::print(std::ostream& out) const {
  auto list = [&](const std::string& kind, const std::string& place) {
    std::ostringstream s;
    s << count(kind, place);
    auto it = facts_.find({kind, place});
    if (it != facts_.end() && !it->second.empty()) {
      s << " (";
      bool first = true;
      for (const auto& n : it->second) {
        s << (first ? "" : " ") << n;
        first = false;
      }
      s << ")";
    }
    return s.str();
  };
  out << "coverage: screens " << list(kScreen, "-") << "\n";
  out << "coverage: escape screen " << (has(kEscape, "-", "reached") ? "reached" : "not reached") << "\n";
  if (count(kReplay, "-") > 0) out << "coverage: walkthrough prefixes replayed " << list(kReplay, "-") << "\n";
  out << "coverage: shell: clips pressed " << count(kPressed, "shell") << " of " << count(kTakesPresses, "shell")
      << " that take presses\n";
  auto levels = facts_.find({kLevel, "-"});
  if (levels == facts_.end()) {
    out << "coverage: no level entered\n";
    return;
  }
  // Only places with a level fact get a line; a room added without one stays out of the report.
  for (const auto& level : levels->second) {
    out << "coverage: level " << level << ": rooms " << list(kRoom, level) << "; zoom areas " << list(kZoom, level)
        << "; panels opened " << list(kPanel, level) << "; puzzles solved " << list(kPuzzle, level)
        << "; exits completed " << count(kExit, level) << "; clips pressed " << count(kPressed, level) << " of "
        << count(kTakesPresses, level) << " that take presses\n";
  }
}

}  // namespace platform::monkey
