#pragma once
// The walkthrough pages are made from one table of texts per language and
// one page template. A table is a list of entries, one a line:
//
//   lang: en            the page's language tag
//   dir: ltr            ltr or rtl
//   level: 1            starts a level's page
//   wing: ...           the wing's name, shown after the level's caption
//   intro: ...          the paragraph under the title
//   section: ...        a numbered heading
//   step: ...           a numbered step of the section
//   note: / clue: ...   a remark after the section's steps
//
// Texts are HTML with <b> as the only markup; {IDS_TR_...} stands for the
// game's own caption in the same language, so that a control is named as the
// game shows it. Every language must have the English table's structure:
// the same levels, sections and steps in the same order.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace walkthrough {

// The captions of one language resource (key without "=", value).
using Captions = std::map<std::string, std::string, std::less<>>;
Captions parseCaptions(std::string_view resource);

enum class Kind { Step, Note, Clue };

struct Entry {
  Kind kind;
  std::string html;
};

struct Section {
  std::string heading;
  std::vector<Entry> entries;  // its steps, then its remarks
};

struct Level {
  int number = 0;
  std::string wing;
  std::string intro;
  std::vector<Section> sections;
};

struct Table {
  std::string lang;
  bool rightToLeft = false;
  std::vector<Level> levels;
};

// `errors` name the table and the line; a table with errors makes no page.
struct Parsed {
  Table table;
  std::vector<std::string> errors;
};
Parsed parseTable(std::string_view text, std::string_view name, const Captions& captions);

// Where `other` differs from `english` in levels, sections, steps or remarks.
std::vector<std::string> structureFaults(const Table& english, const Table& other, std::string_view name);

// The page of `level`: the template with @LANG@, @DIR@, @TITLE@ and
// @CONTENT@ filled in. Throws std::runtime_error when the template lacks a
// mark or the captions lack the title or the level's name.
std::string renderPage(std::string_view pageTemplate, const Table& table, const Level& level,
                       const Captions& captions);

}  // namespace walkthrough
