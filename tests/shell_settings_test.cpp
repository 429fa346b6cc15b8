// The settings file built into the game, and how a broken one is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "shell/settings.hpp"
#include "stage/resources.hpp"

namespace {

// Does `s` follow `pattern`, where 'h' stands for a hexadecimal digit?
bool shaped(const std::string& s, const std::string& pattern) {
  // Equal lengths are required first, so the loop can index both strings with one counter and
  // extra trailing characters are refused.
  if (s.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The cast matters because std::isxdigit is undefined for negative values, which a plain char
    // can hold. Pattern characters other than 'h', such as the dashes, must match exactly.
    bool ok = pattern[i] == 'h' ? std::isxdigit(static_cast<unsigned char>(s[i])) != 0 : s[i] == pattern[i];
    if (!ok) return false;
  }
  return true;
}

TEST(ShellSettings, TheBuiltInFileIsCompleteAndWellFormed) {
  shell::Settings s = shell::builtInSettings();
  EXPECT_TRUE(shaped(s.primaryPublisherId, std::string(32, 'h'))) << s.primaryPublisherId;
  EXPECT_TRUE(shaped(s.secondaryPublisherKey, "hhhhhhhh-hhhh-hhhh-hhhh-hhhhhhhhhhhh")) << s.secondaryPublisherKey;
  EXPECT_FALSE(s.gamePage.empty());
  // Level numbers start at 1 but the array at 0, so n = 5 compares element 4 with
  // "walkthrough/level5.html".
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(s.walkthrough[static_cast<std::size_t>(n - 1)], "walkthrough/level" + std::to_string(n) + ".html");
  std::set<std::string> urls;
  for (const auto& link : s.moreGames) {
    EXPECT_FALSE(link.title.empty());
    urls.insert(link.url);
  }
  // The set drops repeats, so two tiles sharing a url would lower the count.
  EXPECT_EQ(urls.size(), 17u) << "every more-games tile leads somewhere else";
}

// The built-in file with one line replaced (or appended when `from` is empty).
std::string edited(const std::string& from, const std::string& to) {
  // If the resource isn't found, the text starts out empty.
  auto bytes = stage::findResource(stage::embeddedResources(), "config/settings.conf");
  std::string text = bytes ? stage::decodeUtf8(*bytes) : std::string();
  if (from.empty()) return text + to + "\n";
  auto at = text.find(from);
  // An absent `from` gives back the text unchanged. The fault test catches that by searching for
  // the replacement before it parses.
  if (at == std::string::npos) return text;
  return text.replace(at, from.size(), to);
}

int lineOf(const std::string& text, const std::string& what) {
  auto at = text.find(what);
  return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

// Each case spoils one line of a fresh copy, so the expected line number belongs to that fault
// alone. The secondary key case loses a dash and gains a digit, which keeps the length at 36 and
// leaves only the dash positions wrong.
TEST(ShellSettings, FaultsNameTheFileAndLine) {
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  } cases[] = {
      {"ADVERTS=on", "ADVERTS=sometimes", "ADVERTS must be on or off"},
      {"PRIMARY_PUBLISHER_ID=5f2c8e1a9b7d4c3e8a6f0b1d2e4c7a9f", "PRIMARY_PUBLISHER_ID=5f2c8e1a9b7d4c3e8a6f0b1d2e4c7a9",
       "must be 32 hexadecimal digits"},
      {"PRIMARY_PUBLISHER_ID=5f2c8e1a9b7d4c3e8a6f0b1d2e4c7a9f", "PRIMARY_PUBLISHER_ID=5f2c8e1a9b7d4c3e8a6f0b1d2e4c7a9g",
       "must be 32 hexadecimal digits"},
      {"SECONDARY_PUBLISHER_KEY=3e7a1c52-9d4b-4f8e-a2c6-7b15d0e9f843",
       "SECONDARY_PUBLISHER_KEY=3e7a1c52-9d4b4f8e-a2c6-7b15d0e9f8430", "must have the form"},
      {"GAME_PAGE=https://games.example.org/after-hours", "GAME_PAGE=", "GAME_PAGE needs a value"},
      {"MORE_GAMES_9_TITLE=Winter Cabin", "MORE_GAMES_9_TITLE Winter Cabin", "expected KEY=value"},
      {"WALKTHROUGH_5=walkthrough/level5.html", "WALKTHROUGH_6=walkthrough/level6.html", "unknown setting 'WALKTHROUGH_6'"},
      {"", "ADVERTS=off", "'ADVERTS' set twice (first on line"},
  };
  for (auto& c : cases) {
    std::string text = edited(c.from, c.to);
    // Stops the test when the built-in file no longer holds the text a case edits, since the parse
    // would then prove nothing about that fault.
    ASSERT_NE(text.find(c.to), std::string::npos) << c.from;
    // An appended line is the file's last.
    int line = std::string(c.from).empty() ? static_cast<int>(std::count(text.begin(), text.end(), '\n'))
                                           : lineOf(text, c.to);
    try {
      shell::parseSettings(text, "config/settings.conf");
      ADD_FAILURE() << "accepted: " << c.to;
    } catch (const shell::SettingsError& e) {
      std::string what = e.what();
      // Searching backwards from position 0 can only match at the start, which makes this a prefix
      // check.
      EXPECT_EQ(what.rfind("config/settings.conf:" + std::to_string(line) + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

TEST(ShellSettings, AMissingKeyIsNamed) {
  // The newline is part of the removed text, so the whole line goes and no blank one is left
  // behind.
  std::string text = edited("MORE_GAMES_17_URL=https://games.example.org/attic-of-maps\n", "");
  try {
    shell::parseSettings(text, "settings.conf");
    ADD_FAILURE() << "accepted a file without MORE_GAMES_17_URL";
  } catch (const shell::SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("no setting 'MORE_GAMES_17_URL'"), std::string::npos) << e.what();
  }
}

TEST(ShellSettings, SwitchesAdvertsOffAndKeepsTitlesWithSpaces) {
  auto s = shell::parseSettings(edited("ADVERTS=on", "ADVERTS=off"), "settings.conf");
  EXPECT_FALSE(s.adverts);
  EXPECT_EQ(s.moreGames[1].title, "The Clockmaker's Attic");
}

}  // namespace
