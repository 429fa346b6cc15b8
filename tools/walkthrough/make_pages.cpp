// Writes the walkthrough pages of every language: the English ones as
// OUT/levelN.html (the pages the settings name), every other language's as
// OUT/<code>/levelN.html, <code> being the name of its table and of its
// resource in loc/.
//
//   make_walkthrough_pages TEXTS_DIR LOC_DIR TEMPLATE OUT_DIR
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "walkthrough_texts.hpp"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, line endings included, which the comparison in
// writeIfChanged relies on.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Leaves an identical file alone, so its modification time stays and nothing that depends on it is
// rebuilt.
void writeIfChanged(const fs::path& path, const std::string& text) {
  std::error_code ec;
  if (fs::exists(path, ec) && readFile(path) == text) return;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  // A failed open or write leaves the stream in a failed state, so this one test after the flush
  // catches both.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: make_walkthrough_pages TEXTS_DIR LOC_DIR TEMPLATE OUT_DIR\n";
    return 2;
  }
  const fs::path texts = argv[1], loc = argv[2], out = argv[4];
  try {
    const std::string pageTemplate = readFile(argv[3]);
    std::vector<fs::path> tables;
    for (const auto& e : fs::directory_iterator(texts))
      if (e.path().extension() == ".txt") tables.push_back(e.path());
    // Directory order is unspecified; sorting makes the messages come in the same order on every
    // machine.
    std::sort(tables.begin(), tables.end());

    // The table's stem picks the caption file: TEXTS_DIR/de.txt goes with LOC_DIR/de.txt. Faults
    // in the table are appended to the caller's list, while an unreadable file throws.
    auto load = [&](const fs::path& table, std::vector<std::string>& errors) {
      const std::string code = table.stem().string();
      auto captions = walkthrough::parseCaptions(readFile(loc / (code + ".txt")));
      auto parsed = walkthrough::parseTable(readFile(table), table.filename().string(), captions);
      errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
      return std::pair{std::move(parsed.table), std::move(captions)};
    };

    std::vector<std::string> errors;
    const auto english = load(texts / "en.txt", errors).first;
    if (!errors.empty()) tables.clear();  // nothing to hold the others against
    int pages = 0;
    for (const fs::path& path : tables) {
      const std::string code = path.stem().string();
      // Faults are kept per language, so a bad table loses its own pages while the others are
      // still written. The structure is compared just when the table parsed without faults, or one
      // mistake would be reported twice.
      std::vector<std::string> faults;
      auto [table, captions] = load(path, faults);
      if (faults.empty()) faults = walkthrough::structureFaults(english, table, path.filename().string());
      if (!faults.empty()) {
        errors.insert(errors.end(), faults.begin(), faults.end());
        continue;
      }
      const fs::path folder = code == "en" ? out : out / code;
      for (const auto& level : table.levels) {
        writeIfChanged(folder / ("level" + std::to_string(level.number) + ".html"),
                       walkthrough::renderPage(pageTemplate, table, level, captions));
        // Counts pages rendered, including those already up to date.
        ++pages;
      }
    }
    for (const auto& e : errors) std::cerr << "walkthrough: " << e << "\n";
    // Any fault fails the run, even though the good languages have been written by now.
    if (!errors.empty()) return 1;
    std::cout << "walkthrough: " << pages << " pages in " << tables.size() << " languages\n";
  } catch (const std::exception& e) {
    // A missing caption or template mark found while rendering ends up here and stops the run at
    // once; pages already written remain.
    std::cerr << "walkthrough: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
