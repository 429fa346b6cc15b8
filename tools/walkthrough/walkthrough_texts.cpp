/*
 * Turns the line-based walkthrough tables into HTML pages. Captions are read first, because the
 * table parser puts them into the texts while it checks their markup; what it stores is finished
 * HTML. Mistakes in a table are collected with their line numbers instead of thrown, so one run
 * shows them together. A translation is then compared with the English table by structure, not
 * wording. Rendering comes last and expects a table without faults: it inserts the stored HTML as
 * it is, and throws when a caption or a template mark is missing.
 */
#include "walkthrough_texts.hpp"

#include <cctype>
#include <stdexcept>

namespace walkthrough {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The carriage return is dropped at the end so that files with Windows line endings parse the
// same. The result is a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Calls `each` with a line number from 1 and the line without its newline. A newline at the very
// end adds no empty line: "a\nb\n" gives two calls. A byte order mark is skipped, as it would
// otherwise become part of the first key.
template <typename Each>
void forEachLine(std::string_view text, Each each) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  int number = 0;
  while (!text.empty()) {
    auto end = text.find('\n');
    each(++number, text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// For plain text that goes into HTML. Running it on text already escaped would turn &amp; into
// &amp;amp;.
std::string escaped(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Expects `s` to start at the '&'. This tests the form, not whether the name exists: "&#;",
// hexadecimal references and names with digits are refused. The casts matter because the bytes of
// UTF-8 text can be negative as char, which the ctype functions do not accept.
bool isEntity(std::string_view s) {
  // "&name;" or "&#123;"
  auto end = s.find(';');
  if (end == std::string_view::npos || end < 2) return false;
  auto body = s.substr(1, end - 1);
  if (body.front() == '#') {
    body.remove_prefix(1);
    if (body.empty()) return false;
    for (char c : body)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
  }
  for (char c : body)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return true;
}

// Checks the markup of one text and fills in its captions; returns the
// reason it is refused, or nothing.
std::string checkedText(std::string_view text, const Captions& captions, std::string& out) {
  out.clear();
  bool bold = false;
  // The loop has no step of its own: each branch that goes on moves `i` past what it consumed.
  for (std::size_t i = 0; i < text.size();) {
    auto rest = text.substr(i);
    if (rest.substr(0, 3) == "<b>") {
      if (bold) return "<b> inside <b>";
      bold = true;
      out += "<b>";
      i += 3;
    } else if (rest.substr(0, 4) == "</b>") {
      if (!bold) return "</b> without its <b>";
      bold = false;
      out += "</b>";
      i += 4;
    } else if (rest.front() == '<') {
      // If no '>' follows, npos + 1 wraps to 0 and the message quotes nothing.
      return "markup other than <b>: " + std::string(rest.substr(0, rest.find('>') + 1));
    } else if (rest.front() == '&') {
      if (!isEntity(rest)) return "a bare '&' (write &amp;)";
      // Just the '&' is copied here; the rest of the entity follows as ordinary characters.
      out += '&';
      ++i;
    } else if (rest.substr(0, 8) == "{IDS_TR_") {
      auto end = rest.find('}');
      if (end == std::string_view::npos) return "an unclosed {";
      // Drops both braces: in "{IDS_TR_MAP}" the closing one is at 11, so the key is the 10
      // characters from 1.
      auto key = rest.substr(1, end - 1);
      auto found = captions.find(key);
      if (found == captions.end()) return "no caption " + std::string(key) + " in this language";
      // A caption is plain text, so it is escaped and not searched for tags or further captions.
      out += escaped(found->second);
      i += end + 1;
    } else {
      out += rest.front();
      ++i;
    }
  }
  if (bold) return "<b> without its </b>";
  // Tests the result, not the source, so a text made of nothing but a blank caption is refused
  // too.
  if (trimmed(out).empty()) return "an empty text";
  return {};
}

// These words are also the CSS classes of the remarks on the page and the shapes shown in
// structure faults, so renaming one changes the pages.
std::string_view kindName(Kind k) {
  switch (k) {
    case Kind::Step: return "step";
    case Kind::Note: return "note";
    case Kind::Clue: return "clue";
  }
  return "?";
}

std::string where(std::string_view name, int line) { return std::string(name) + ":" + std::to_string(line) + ": "; }

// The lookup for rendering, where a missing key is an exception and not a collected fault. The
// result is already escaped.
std::string caption(const Captions& captions, const std::string& key) {
  auto found = captions.find(key);
  if (found == captions.end()) throw std::runtime_error("no caption " + key);
  return escaped(found->second);
}

// Replaces the first occurrence only.
void replaceMark(std::string& page, std::string_view mark, const std::string& value) {
  auto at = page.find(mark);
  if (at == std::string::npos) throw std::runtime_error("the page template has no " + std::string(mark));
  page.replace(at, mark.size(), value);
}

}  // namespace

Captions parseCaptions(std::string_view resource) {
  Captions captions;
  forEachLine(resource, [&](int, std::string_view line) {
    // The text ends at the first '|' and starts after the first '=': "IDS_TR_MAP=Map|x" gives
    // "Map". Lines that do not begin with the prefix are skipped without a fault.
    auto record = line.substr(0, line.find('|'));
    auto eq = record.find('=');
    if (eq == std::string_view::npos || record.substr(0, 7) != "IDS_TR_") return;
    captions.emplace(std::string(record.substr(0, eq)), std::string(record.substr(eq + 1)));
  });
  return captions;
}

// Entries belong to the latest level and section above them, so the order of lines carries the
// structure. A refused line is reported and skipped, and parsing goes on; the table can be used
// only if `errors` is empty.
Parsed parseTable(std::string_view text, std::string_view name, const Captions& captions) {
  Parsed parsed;
  Table& table = parsed.table;
  auto fault = [&](int line, const std::string& why) { parsed.errors.push_back(where(name, line) + why); };
  bool haveDir = false;
  forEachLine(text, [&](int line, std::string_view raw) {
    auto content = trimmed(raw);
    if (content.empty() || content.front() == '#') return;
    // The first colon ends the key, so the text may contain more of them. The key is not trimmed:
    // a space before the colon makes it an unknown entry.
    auto colon = content.find(':');
    if (colon == std::string_view::npos) return fault(line, "no 'name:' at the start of the line");
    auto key = content.substr(0, colon);
    auto value = trimmed(content.substr(colon + 1));
    if (key == "lang") {
      table.lang = value;
      return;
    }
    if (key == "dir") {
      if (value != "ltr" && value != "rtl") return fault(line, "dir is ltr or rtl");
      table.rightToLeft = value == "rtl";
      // Set for a valid direction only, so a bad one is reported at its line and again as missing
      // at the end.
      haveDir = true;
      return;
    }
    if (key == "level") {
      Level level;
      try {
        // stoi throws both for text that does not start with a number and for one too large for an
        // int. No level is added then, so the entries below join the previous level and may cause
        // further faults.
        level.number = std::stoi(std::string(value));
      } catch (const std::exception&) {
        return fault(line, "level needs its number");
      }
      table.levels.push_back(std::move(level));
      return;
    }
    if (key != "wing" && key != "intro" && key != "section" && key != "step" && key != "note" && key != "clue")
      return fault(line, "unknown entry '" + std::string(key) + "'");
    if (table.levels.empty()) return fault(line, std::string(key) + " before the first level");
    std::string html;
    if (auto why = checkedText(value, captions, html); !why.empty()) return fault(line, why);
    Level& level = table.levels.back();
    if (key == "wing" || key == "intro") {
      std::string& field = key == "wing" ? level.wing : level.intro;
      // Not empty means already set, since checkedText refuses empty texts.
      if (!field.empty()) return fault(line, "a second " + std::string(key) + " in level " +
                                                 std::to_string(level.number));
      field = std::move(html);
      return;
    }
    if (key == "section") {
      level.sections.push_back({std::move(html), {}});
      return;
    }
    if (level.sections.empty()) return fault(line, std::string(key) + " before the level's first section");
    Section& section = level.sections.back();
    Kind kind = key == "step" ? Kind::Step : key == "note" ? Kind::Note : Kind::Clue;
    // Steps must come before notes and clues because renderPage closes the numbered list at the
    // first remark and does not open it again.
    if (kind == Kind::Step && !section.entries.empty() && section.entries.back().kind != Kind::Step)
      return fault(line, "a step after the section's remarks");
    section.entries.push_back({kind, std::move(html)});
  });
  // What is absent has no line to point at, so these checks wait for the end and name just the
  // file, level or section.
  if (table.lang.empty()) parsed.errors.push_back(std::string(name) + ": no lang");
  if (!haveDir) parsed.errors.push_back(std::string(name) + ": no dir");
  for (const Level& level : table.levels) {
    auto of = std::string(name) + ": level " + std::to_string(level.number);
    if (level.wing.empty()) parsed.errors.push_back(of + " has no wing");
    if (level.intro.empty()) parsed.errors.push_back(of + " has no intro");
    if (level.sections.empty()) parsed.errors.push_back(of + " has no section");
    for (std::size_t s = 0; s < level.sections.size(); ++s) {
      const auto& entries = level.sections[s].entries;
      // With the order enforced above, looking at the first entry is enough to know whether there
      // is any step.
      if (entries.empty() || entries.front().kind != Kind::Step)
        parsed.errors.push_back(of + ", section " + std::to_string(s + 1) + " has no step");
    }
  }
  return parsed;
}

std::vector<std::string> structureFaults(const Table& english, const Table& other, std::string_view name) {
  std::vector<std::string> faults;
  // Two steps and a note become "step step note ", which serves both for the comparison and for
  // the message.
  auto shape = [](const Section& s) {
    std::string out;
    for (const Entry& e : s.entries) out += std::string(kindName(e.kind)) + " ";
    return out;
  };
  if (english.levels.size() != other.levels.size())
    faults.push_back(std::string(name) + ": " + std::to_string(other.levels.size()) + " levels, English has " +
                     std::to_string(english.levels.size()));
  // Levels are paired by position and compared as far as both tables go, even when the counts
  // differ.
  for (std::size_t l = 0; l < std::min(english.levels.size(), other.levels.size()); ++l) {
    const Level& en = english.levels[l];
    const Level& lv = other.levels[l];
    auto of = std::string(name) + ": level " + std::to_string(en.number);
    if (en.number != lv.number) {
      faults.push_back(of + " comes as level " + std::to_string(lv.number));
      // The sections of two different levels have nothing to be compared with.
      continue;
    }
    if (en.sections.size() != lv.sections.size()) {
      faults.push_back(of + " has " + std::to_string(lv.sections.size()) + " sections, English " +
                       std::to_string(en.sections.size()));
      // Past this point both levels have the same number of sections, so one index is valid for
      // both.
      continue;
    }
    for (std::size_t s = 0; s < en.sections.size(); ++s) {
      if (shape(en.sections[s]) != shape(lv.sections[s]))
        faults.push_back(of + ", section " + std::to_string(s + 1) + " is [" + shape(lv.sections[s]) +
                         "], English [" + shape(en.sections[s]) + "]");
    }
  }
  return faults;
}

// The wing, intro, headings and entries go in unescaped, because parseTable has already checked
// them and filled in their captions. Level 3 needs the caption IDS_TR_LEVEL_3.
std::string renderPage(std::string_view pageTemplate, const Table& table, const Level& level,
                       const Captions& captions) {
  const std::string levelName = caption(captions, "IDS_TR_LEVEL_" + std::to_string(level.number));
  const std::string title = caption(captions, "IDS_TR_WALKTHROUGH");
  std::string content;
  content += "  <p class=\"wing\">" + levelName + " &middot; " + level.wing + "</p>\n";
  content += "  <h1>" + title + "</h1>\n";
  content += "  <p>" + level.intro + "</p>\n";
  for (std::size_t s = 0; s < level.sections.size(); ++s) {
    const Section& section = level.sections[s];
    content += "\n  <section>\n    <h2>" + std::to_string(s + 1) + ". " + section.heading + "</h2>\n    <ol>\n";
    bool listOpen = true;
    for (const Entry& e : section.entries) {
      if (e.kind == Kind::Step) {
        content += "      <li>" + e.html + "</li>\n";
        continue;
      }
      // The first remark closes the list; later ones find it closed. A section with steps alone is
      // closed after the loop.
      if (listOpen) content += "    </ol>\n";
      listOpen = false;
      content += "    <p class=\"" + std::string(kindName(e.kind)) + "\">" + e.html + "</p>\n";
    }
    if (listOpen) content += "    </ol>\n";
    content += "  </section>\n";
  }
  std::string page(pageTemplate);
  // The language comes straight from the table without checkedText, so it is escaped here. The
  // content goes in last, so text in it that looks like a mark is not replaced.
  replaceMark(page, "@LANG@", escaped(table.lang));
  replaceMark(page, "@DIR@", table.rightToLeft ? "rtl" : "ltr");
  // Both captions are escaped already; escaping the whole title again would spoil them and the
  // &middot; between.
  replaceMark(page, "@TITLE@", "After Hours &middot; " + levelName + " &middot; " + title);
  replaceMark(page, "@CONTENT@", content);
  return page;
}

}  // namespace walkthrough
