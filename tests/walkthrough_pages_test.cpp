// The walkthrough pages: which page a setting opens in which language, the
// pages every language ships, and the checks that keep a translation's
// table from losing a step or breaking the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/languages.hpp"
#include "shell/walkthrough_page.hpp"
#include "shell_fixture.hpp"
#include "temp_dir.hpp"
#include "walkthrough_texts.hpp"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, without line-end conversion. A file that cannot
// be opened reads as empty text.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// An output stream does not create folders, so the parents are made first. The unnamed stream
// closes at the end of its statement, so the file is complete when this returns.
void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Made absolute, normalised and written with forward slashes, so the expected link does not depend
// on how the test joined the path.
std::string fileLink(const fs::path& path) { return "file://" + fs::absolute(path).lexically_normal().generic_string(); }

TEST(WalkthroughPage, ATranslatedPageIsOpenedAndAMissingOneFallsBackToEnglish) {
  testing_support::TempDir assets;
  writeText(assets.path() / "walkthrough" / "level2.html", "en");
  writeText(assets.path() / "walkthrough" / "fr" / "level2.html", "fr");
  // Arabic has a folder but not this level, so the fallback must be decided page by page and not
  // by whether the language has a folder.
  writeText(assets.path() / "walkthrough" / "ar" / "level1.html", "ar, another level");
  fs::create_directories(assets.path() / "walkthrough" / "hi" / "level2.html");  // a folder, not a page
  const auto& dir = assets.path();
  // An empty code gets the English page as well, and a web address comes back unchanged even where
  // the language has pages of its own.
  struct Case {
    const char* code;
    const char* setting;
    std::string link;
  } cases[] = {
      {"fr", "walkthrough/level2.html", fileLink(dir / "walkthrough/fr/level2.html")},
      {"en", "walkthrough/level2.html", fileLink(dir / "walkthrough/level2.html")},
      {"ar", "walkthrough/level2.html", fileLink(dir / "walkthrough/level2.html")},
      {"hi", "walkthrough/level2.html", fileLink(dir / "walkthrough/level2.html")},
      {"", "walkthrough/level2.html", fileLink(dir / "walkthrough/level2.html")},
      {"fr", "https://example.org/level2", "https://example.org/level2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.setting);
    EXPECT_EQ(shell::walkthroughPage(dir, c.setting, c.code), c.link);
  }
}

// The steps of a page, section by section, as the list items it shows.
std::vector<int> stepsPerSection(const std::string& page) {
  // Holds one count per section in page order: a page with two steps in its first section and one
  // in its second gives {2, 1}. Comparing these lists catches a step moved between sections, which
  // a total would miss.
  std::vector<int> steps;
  for (auto at = page.find("<section>"); at != std::string::npos; at = page.find("<section>", at + 1)) {
    auto end = page.find("</section>", at);
    int n = 0;
    // A search that finds nothing returns the largest possible position, which is never below the
    // section's end, so the same comparison stops the loop at the last item of the section and at
    // the last item of the page.
    for (auto li = page.find("<li>", at); li < end; li = page.find("<li>", li + 1)) ++n;
    steps.push_back(n);
  }
  return steps;
}

// Gives the quoted value of the first such attribute from the html tag onwards, or empty text when
// the tag or the attribute is missing.
std::string attribute(const std::string& page, const std::string& name) {
  auto at = page.find("<html ");
  // Without an html tag this search starts past the end and finds nothing, so both results can be
  // checked together afterwards.
  auto from = page.find(name + "=\"", at);
  if (at == std::string::npos || from == std::string::npos) return {};
  // Steps over the name, the equals sign and the opening quote: five characters for "dir".
  from += name.size() + 2;
  return page.substr(from, page.find('"', from) - from);
}

TEST(WalkthroughPage, EveryLanguageHasAllFivePagesWithTheEnglishSteps) {
  const fs::path folder = shell_testing::kAssets / "walkthrough";
  std::set<std::string> tags;
  for (const auto& language : shell::languages()) {
    // The file name of the language's resource without its extension serves as the language code,
    // and below also as the name of its page folder.
    const std::string code = fs::path(language.resource).stem().string();
    SCOPED_TRACE(code);
    for (int level = 1; level <= 5; ++level) {
      const std::string name = "level" + std::to_string(level) + ".html";
      // English pages lie directly in the walkthrough folder, the translations one folder deeper
      // under their code.
      const fs::path path = code == "en" ? folder / name : folder / code / name;
      // Stops here because a missing page would read as empty text and fail the checks below with
      // misleading messages.
      ASSERT_TRUE(fs::is_regular_file(path)) << path;
      const std::string page = readText(path);
      const std::string english = readText(folder / name);
      EXPECT_EQ(stepsPerSection(page), stepsPerSection(english)) << name;
      // Two pages without sections would compare equal above, so the list must also hold
      // something.
      EXPECT_FALSE(stepsPerSection(page).empty()) << name;
      EXPECT_EQ(attribute(page, "dir"), code == "ar" || code == "he" ? "rtl" : "ltr") << name;
      EXPECT_EQ(page.find("{IDS_TR_"), std::string::npos) << name << " names a caption it did not fill";
      // One page per language is enough. The set drops repeats, so a translation still carrying
      // the tag of the page it was copied from leaves the total below one short.
      if (level == 1) tags.insert(attribute(page, "lang"));
    }
  }
  EXPECT_EQ(tags.size(), shell::languages().size()) << "each language's pages carry their own language tag";
}

// Walkthrough tables as a translator writes them, checked as the build does.
const walkthrough::Captions kCaptions = walkthrough::parseCaptions(
    "\xEF\xBB\xBFIDS_TR_WALKTHROUGH=Soluce\nIDS_TR_LEVEL_1=Niveau 1\nIDS_TR_NEXT=Suivant\n");

// The shape translations are measured against: a section with two steps and a note, then a section
// with one step.
const std::string kEnglish =
    "lang: en\ndir: ltr\nlevel: 1\nwing: Hall\nintro: Look.\n"
    "section: Door\nstep: Open it.\nstep: Go.\nnote: Quick.\nsection: Out\nstep: Leave.\n";

TEST(WalkthroughTexts, AFaultyTableIsRefusedWithItsLine) {
  struct Case {
    const char* what;
    std::string table;
    const char* error;  // part of the first error
  } cases[] = {
      {"unknown entry", "lang: fr\ndir: ltr\nlevel: 1\nwing: W\nintro: I\nsection: S\nstap: x\n", "t.txt:7: unknown entry"},
      {"markup other than bold", "lang: fr\ndir: ltr\nlevel: 1\nwing: W\nintro: <i>I</i>\n", "t.txt:5: markup other"},
      {"unclosed bold", "lang: fr\ndir: ltr\nlevel: 1\nwing: <b>W\n", "t.txt:4: <b> without its </b>"},
      {"bare ampersand", "lang: fr\ndir: ltr\nlevel: 1\nwing: A & B\n", "t.txt:4: a bare '&'"},
      {"caption the language lacks", "lang: fr\ndir: ltr\nlevel: 1\nwing: {IDS_TR_REPLAY}\n",
       "no caption IDS_TR_REPLAY"},
      {"step before a section", "lang: fr\ndir: ltr\nlevel: 1\nwing: W\nintro: I\nstep: x\n", "before the level's first"},
      {"step after a remark", "lang: fr\ndir: ltr\nlevel: 1\nwing: W\nintro: I\nsection: S\nstep: a\nnote: n\nstep: b\n",
       "t.txt:9: a step after"},
      {"direction", "lang: fr\ndir: up\n", "dir is ltr or rtl"},
      {"section without steps", "lang: fr\ndir: ltr\nlevel: 1\nwing: W\nintro: I\nsection: S\n", "has no step"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto parsed = walkthrough::parseTable(c.table, "t.txt", kCaptions);
    ASSERT_FALSE(parsed.errors.empty());
    // A table may break several rules at once, so only the first error is compared, and only in
    // part.
    EXPECT_NE(parsed.errors.front().find(c.error), std::string::npos) << parsed.errors.front();
  }
}

TEST(WalkthroughTexts, ATranslationMustKeepEveryStepOfTheEnglish) {
  auto english = walkthrough::parseTable(kEnglish, "en.txt", kCaptions);
  // The English table is the yardstick for the cases below, so a fault in it ends the test.
  ASSERT_TRUE(english.errors.empty()) << english.errors.front();
  struct Case {
    const char* what;
    std::string body;  // after "level: 1"
    bool accepted;
  } cases[] = {
      {"same shape", "wing: Salle\nintro: Voir.\nsection: Porte\nstep: Ouvrir.\nstep: Aller.\nnote: Vite.\n"
                     "section: Dehors\nstep: Partir.\n", true},
      {"a step lost", "wing: Salle\nintro: Voir.\nsection: Porte\nstep: Ouvrir.\nnote: Vite.\n"
                      "section: Dehors\nstep: Partir.\n", false},
      {"a note lost", "wing: Salle\nintro: Voir.\nsection: Porte\nstep: Ouvrir.\nstep: Aller.\n"
                      "section: Dehors\nstep: Partir.\n", false},
      {"two sections merged", "wing: Salle\nintro: Voir.\nsection: Porte\nstep: Ouvrir.\nstep: Aller.\nnote: Vite.\n"
                              "step: Partir.\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The three header lines are the same for all cases, so a refusal can only come from the body.
    auto other = walkthrough::parseTable("lang: fr\ndir: ltr\nlevel: 1\n" + c.body, "fr.txt", kCaptions);
    auto faults = other.errors;
    // Structure is compared only for a table that parsed. The merged sections never get this far:
    // their last step follows a note, which the parser already refuses. The lost step and the lost
    // note break no rule of a single table and need the comparison with the English.
    if (faults.empty()) faults = walkthrough::structureFaults(english.table, other.table, "fr.txt");
    EXPECT_EQ(faults.empty(), c.accepted) << (faults.empty() ? "" : faults.front());
  }
  // The parse errors are left aside on purpose here: the comparison itself must cope with a table
  // that has no level and report it.
  auto missingLevel = walkthrough::parseTable("lang: fr\ndir: ltr\n", "fr.txt", kCaptions);
  EXPECT_FALSE(walkthrough::structureFaults(english.table, missingLevel.table, "fr.txt").empty());
}

// The captions are the French ones although the table is Arabic, which shows that caption texts
// come from the caption list while language and direction come from the table.
TEST(WalkthroughTexts, APageTakesTheGamesCaptionsAndItsDirection) {
  auto parsed = walkthrough::parseTable(
      "lang: ar\ndir: rtl\nlevel: 1\nwing: Q &amp; R\nintro: Press <b>{IDS_TR_NEXT}</b>.\nsection: S\nstep: a\n"
      "clue: c\n",
      "ar.txt", kCaptions);
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
  auto page = walkthrough::renderPage("<html lang=\"@LANG@\" dir=\"@DIR@\"><title>@TITLE@</title>@CONTENT@</html>",
                                      parsed.table, parsed.table.levels.front(), kCaptions);
  EXPECT_NE(page.find("<html lang=\"ar\" dir=\"rtl\">"), std::string::npos) << page;
  // The title joins the level's caption and the wing. The ampersand was already written as an
  // entity and must not be escaped a second time.
  EXPECT_NE(page.find("Niveau 1 &middot; Q &amp; R"), std::string::npos) << page;
  // This caption is the first in the list, right behind the byte order mark, so finding it also
  // proves that the mark did not become part of its name.
  EXPECT_NE(page.find("<h1>Soluce</h1>"), std::string::npos) << page;
  EXPECT_NE(page.find("Press <b>Suivant</b>."), std::string::npos) << page;
  // The match includes line breaks and indentation, so a change to the page layout has to be
  // repeated here.
  EXPECT_NE(page.find("<h2>1. S</h2>\n    <ol>\n      <li>a</li>\n    </ol>\n    <p class=\"clue\">c</p>"),
            std::string::npos)
      << page;
  // A template without the content mark would give a page with no steps, so it is refused with an
  // exception.
  EXPECT_THROW(walkthrough::renderPage("@LANG@ @DIR@ @TITLE@", parsed.table, parsed.table.levels.front(), kCaptions),
               std::runtime_error);
}

}  // namespace
