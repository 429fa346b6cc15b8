// The line-by-line caption lookup, the language table and the slot targets.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/label_slots.hpp"
#include "shell/languages.hpp"
#include "shell/loc_label.hpp"
#include "stage/resources.hpp"

namespace {

// Runs the caption lookup on small literal tables, then on the built-in language resources, and
// checks which text field a caption slot stands for on a given screen. lookUp searches one table
// and reports both whether the key was found and the text it ended with; captionFor puts the
// English table behind a translation. The resource test joins the two sides: the keys of the
// shell's labels must be present in the text that each language names. The tests share no state,
// so their order does not matter.
TEST(ShellLookup, FindsTheFirstLineWhoseKeyMatchesExactly) {
  struct Case {
    const char* what;
    std::string text;
    const char* key;
    std::string shown;
  } cases[] = {
      {"a key ends with its '=', so LEVEL_1 is not LEVEL_10",
       "IDS_TR_LEVEL_10=Level 10\nIDS_TR_LEVEL_1=Level 1\n", "IDS_TR_LEVEL_1=", "Level 1"},
      {"trailing spaces are part of the value", "IDS_TR_PLAY=Play  \nIDS_TR_NO=No\n", "IDS_TR_PLAY=", "Play  "},
      {"a value may hold '='", "IDS_TR_NEXT=a=b\n", "IDS_TR_NEXT=", "a=b"},
      {"the record ends at '|'", "IDS_TR_BACK=Back|note\n", "IDS_TR_BACK=", "Back"},
      {"the first of two lines wins", "IDS_TR_YES=Yes\nIDS_TR_YES=Oui\n", "IDS_TR_YES=", "Yes"},
      {"the last line needs no line feed", "IDS_TR_NO=No", "IDS_TR_NO=", "No"},
      {"a record that holds its key twice is passed over", "IDS_TR_PLAY=IDS_TR_PLAY=\nIDS_TR_PLAY=Play\n",
       "IDS_TR_PLAY=", "Play"},
      {"comment lines never match", "# IDS_TR_MENU=x\nIDS_TR_MENU=Menu\n", "IDS_TR_MENU=", "Menu"},
      {"non-ASCII values come through whole", "IDS_TR_PLAY=プレイ\n", "IDS_TR_PLAY=", "プレイ"},
  };
  for (auto& c : cases) {
    auto r = shell::lookUp(c.text, c.key);
    EXPECT_TRUE(r.found) << c.what;
    // The text tells which record was taken: with two IDS_TR_YES lines, found would be true for
    // either, but only the first one gives Yes.
    EXPECT_EQ(r.text, c.shown) << c.what;
  }
}

// The key is 15 UTF-16 units long, and after a miss the result is the last line with that many
// units cut from its front. IDS_TR_LEVEL_10 is itself 15 long, so =Level 10 is left; seven emoji
// make 14 and the x one more, so abc is left.
TEST(ShellLookup, AMissingKeyLeavesWhatTheLastLineWrote) {
  struct Case {
    std::string text;
    std::string left;
  } cases[] = {
      {"IDS_TR_PLAY=Play\n", ""},                 // the empty line after the last line feed
      {"IDS_TR_LEVEL_10=Level 10", "=Level 10"},  // cut by the key's length, not at an '='
      {"😀😀😀😀😀😀😀xabc", "abc"},              // characters outside the basic plane count two
  };
  for (auto& c : cases) {
    auto r = shell::lookUp(c.text, "IDS_TR_LEVEL_1=");
    EXPECT_FALSE(r.found) << c.text;
    EXPECT_EQ(r.text, c.left) << c.text;
  }
}

// The chosen language is asked first and English after a miss: the French table has PLAY, so Jouer
// stands, but it has no MENU, so Menu comes from English.
TEST(ShellLookup, AMissingTranslationReadsInEnglish) {
  const std::string english = "IDS_TR_PLAY=Play\nIDS_TR_MENU=Menu\n";
  EXPECT_EQ(shell::captionFor("IDS_TR_PLAY=Jouer\n", english, "IDS_TR_MENU="), "Menu");
  EXPECT_EQ(shell::captionFor("IDS_TR_PLAY=Jouer\n", english, "IDS_TR_PLAY="), "Jouer");
  // Missing everywhere: the lookup's own result stands.
  EXPECT_EQ(shell::captionFor("IDS_TR_PLAY=Jouer\n", english, "IDS_TR_HELP="), "");
}

// Gives an empty string when the resource is not built in; the language test asserts against that
// before it looks up a key.
std::string resource(std::string_view name) {
  auto bytes = stage::findResource(stage::embeddedResources(), name);
  return bytes ? stage::decodeUtf8(*bytes) : std::string();
}

TEST(ShellLanguages, EveryResourceHoldsEveryLabelKey) {
  std::set<std::string_view> flags;
  for (const auto& language : shell::languages()) {
    std::string text = resource(language.resource);
    ASSERT_FALSE(text.empty()) << language.resource << " is not built in";
    // rfind from position 0 can match only at the very start, so a single character left in front
    // of the first key fails here.
    EXPECT_EQ(text.rfind("IDS_TR_", 0), 0u) << language.resource << ": the byte-order mark must be gone";
    for (const auto& label : shell::labelSymbols()) {
      auto r = shell::lookUp(text, label.key);
      EXPECT_TRUE(r.found) << language.resource << " lacks " << label.key;
      EXPECT_FALSE(r.text.empty()) << language.resource << " has an empty " << label.key;
    }
    flags.insert(language.flag);
  }
  // The set drops repeats, so two languages sharing one flag would leave it short of 22.
  EXPECT_EQ(flags.size(), 22u) << "every language needs a flag frame of its own";
  EXPECT_EQ(shell::languageAt(7)->flag, "jb");
  EXPECT_EQ(shell::languageAt(7)->resource, "loc/jp.txt");
  EXPECT_EQ(shell::languageAt(5)->flag, "rm");
  // Indices run from 1 to 22; outside that range the result is null and must not be dereferenced.
  EXPECT_EQ(shell::languageAt(0), nullptr);
  EXPECT_EQ(shell::languageAt(23), nullptr);
}

// A slot number means nothing without its screen: slot 7 is the caption of level 1's button on
// levelpage but the menu button in the options panel on addlevel.
TEST(ShellSlots, TargetsFollowTheScreen) {
  struct Case {
    int slot;
    const char* screen;
    const char* path;  // "" for no target
    bool inLevel;
  } cases[] = {
      {1, "playPage", "play_btn/txt", false},
      {1, "addlevel", "optionsPanel/levelSelectBtn/txt", false},
      {1, "levelpage", "play_btn/txt", false},
      {7, "levelpage", "coml/comlevel/levl1/level/txt", false},
      {7, "addlevel", "optionsPanel/menuBtn/txt", false},
      {9, "addlevel", "optionsPanel/sound/txt", false},
      {10, "escapepage", "well/txt", false},
      {10, "scorepage", "overall/txt", false},
      {10, "levelpage", "coml/comlevel/levl4/level/txt", false},
      {11, "escapepage", "rate_mc/txt", false},
      {11, "scorepage", "gamesc/txt", false},
      {12, "escapepage", "nextbtnn/txt", false},
      {12, "scorepage", "backbtnn/txt", false},
      {12, "playPage", "", false},
      {13, "scorepage", "newlevel_mc/txt", false},
      {14, "scorepage", "Again_btn/txt", false},
      {14, "escapepage", "", false},
      {15, "playPage", "", false},
      {16, "addlevel", "", false},
      {17, "addlevel", "options/txt", false},
      {18, "addlevel", "levelCompleted/txt", true},
  };
  for (auto& c : cases) {
    auto t = shell::slotTarget(c.slot, c.screen);
    std::string where = "slot " + std::to_string(c.slot) + " on " + c.screen;
    if (std::string(c.path).empty()) {
      EXPECT_FALSE(t) << where;
      continue;
    }
    ASSERT_TRUE(t) << where;
    EXPECT_EQ(t->path, c.path) << where;
    EXPECT_EQ(t->inLevel, c.inLevel) << where;
  }
}

}  // namespace
