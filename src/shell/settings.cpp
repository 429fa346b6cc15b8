/*
 * Reads KEY=value text into a Settings, driven by a table that holds a check and a setter for each
 * accepted key. parseSettings takes the text line by line, looks the key up, checks the value,
 * stores it and notes the line where the key was set. After the last line it goes through the
 * table for keys that were not set. A fault throws, so a caller gets a complete Settings or none.
 */
#include "shell/settings.hpp"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>

#include "stage/resources.hpp"

namespace shell {
namespace {

// The result is a view into the caller's text, not a copy. The '\r' is cut at the end only, which
// lets files with CRLF line ends parse.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The cast matters: isxdigit is undefined for a negative char, which a UTF-8 byte can be.
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// True for an empty text as well, so callers check the length themselves.
bool hexDigits(std::string_view s) { return std::all_of(s.begin(), s.end(), isHex); }

bool uuidForm(std::string_view s) {
  static constexpr std::size_t groups[] = {8, 4, 4, 4, 12};
  std::size_t at = 0;
  for (std::size_t i = 0; i < std::size(groups); ++i) {
    if (i > 0) {
      if (at >= s.size() || s[at] != '-') return false;
      ++at;
    }
    // The length is tested first because substr shortens a range that runs past the end, and the
    // shorter piece could still pass as hexadecimal.
    if (at + groups[i] > s.size() || !hexDigits(s.substr(at, groups[i]))) return false;
    at += groups[i];
  }
  // A full match ends at 36, that is 32 digits and 4 hyphens; anything after that is refused.
  return at == s.size();
}

// A value is checked by the key's rule and stored by its setter; the rule
// returns what is wrong, or nothing.
struct Rule {
  std::function<std::optional<std::string>(std::string_view)> check;
  std::function<void(Settings&, std::string_view)> store;
};

std::optional<std::string> nonEmpty(std::string_view v) {
  if (v.empty()) return "needs a value";
  return std::nullopt;
}

// std::less<> lets the parser look a key up by string_view without building a string.
std::map<std::string, Rule, std::less<>> rules() {
  std::map<std::string, Rule, std::less<>> r;
  r["ADVERTS"] = {[](std::string_view v) -> std::optional<std::string> {
                    if (v == "on" || v == "off") return std::nullopt;
                    return "must be on or off, got '" + std::string(v) + "'";
                  },
                  [](Settings& s, std::string_view v) { s.adverts = v == "on"; }};
  r["PRIMARY_PUBLISHER_ID"] = {[](std::string_view v) -> std::optional<std::string> {
                                 if (v.size() == 32 && hexDigits(v)) return std::nullopt;
                                 return "must be 32 hexadecimal digits, got '" + std::string(v) + "'";
                               },
                               [](Settings& s, std::string_view v) { s.primaryPublisherId = v; }};
  r["SECONDARY_PUBLISHER_KEY"] = {[](std::string_view v) -> std::optional<std::string> {
                                    if (uuidForm(v)) return std::nullopt;
                                    return "must have the form xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx, got '" +
                                           std::string(v) + "'";
                                  },
                                  [](Settings& s, std::string_view v) { s.secondaryPublisherKey = v; }};
  r["GAME_PAGE"] = {nonEmpty, [](Settings& s, std::string_view v) { s.gamePage = v; }};
  r["RATING_VERSION"] = {nonEmpty, [](Settings& s, std::string_view v) { s.ratingVersion = v; }};
  for (int n = 1; n <= Settings::kLevels; ++n) {
    auto i = static_cast<std::size_t>(n - 1);
    // The index is captured by value, since the setter runs after this loop has ended.
    // WALKTHROUGH_1 writes element 0.
    r["WALKTHROUGH_" + std::to_string(n)] = {nonEmpty, [i](Settings& s, std::string_view v) { s.walkthrough[i] = v; }};
  }
  for (int n = 1; n <= Settings::kMoreGames; ++n) {
    auto i = static_cast<std::size_t>(n - 1);
    std::string stem = "MORE_GAMES_" + std::to_string(n);
    r[stem + "_TITLE"] = {nonEmpty, [i](Settings& s, std::string_view v) { s.moreGames[i].title = v; }};
    r[stem + "_URL"] = {nonEmpty, [i](Settings& s, std::string_view v) { s.moreGames[i].url = v; }};
  }
  return r;
}

}  // namespace

Settings parseSettings(std::string_view text, const std::string& fileName) {
  auto table = rules();
  std::map<std::string, int, std::less<>> seenAt;
  Settings out;
  int lineNo = 0;
  // lineNo is captured by reference, so the message carries the line being read when the fault is
  // found.
  auto fail = [&](const std::string& message) -> SettingsError {
    return SettingsError(fileName + ":" + std::to_string(lineNo) + ": " + message);
  };
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline has to empty the text here: npos + 1 wraps to 0 and would read
    // the same line forever.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNo;
    line = trim(line);
    if (line.empty() || line.front() == '#') continue;
    // Only the first '=' splits the line, so a link may have more of them in its query.
    auto eq = line.find('=');
    if (eq == std::string_view::npos) throw fail("expected KEY=value, got '" + std::string(line) + "'");
    std::string_view key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    auto rule = table.find(key);
    if (rule == table.end()) throw fail("unknown setting '" + std::string(key) + "'");
    if (auto first = seenAt.find(key); first != seenAt.end())
      throw fail("'" + std::string(key) + "' set twice (first on line " + std::to_string(first->second) + ")");
    // The check returns the end of a sentence and the key is put in front, as in "GAME_PAGE needs
    // a value".
    if (auto wrong = rule->second.check(value)) throw fail(std::string(key) + " " + *wrong);
    rule->second.store(out, value);
    seenAt.emplace(std::string(key), lineNo);
  }
  // Goes in key order, so of several missing keys the alphabetically first is reported, with the
  // number of the last line read.
  for (auto& [key, rule] : table)
    if (!seenAt.count(key)) throw SettingsError(fileName + ":" + std::to_string(lineNo) + ": no setting '" + key + "'");
  return out;
}

Settings builtInSettings() {
  static const std::string name = "config/settings.conf";
  auto bytes = stage::findResource(stage::embeddedResources(), name);
  if (!bytes) throw SettingsError(name + ":0: not built into the game");
  return parseSettings(stage::decodeUtf8(*bytes), name);
}

}  // namespace shell
