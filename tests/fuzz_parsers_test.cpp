// Mutated copies of the files and lines the game reads, fed to their
// parsers: each must answer with its own error (or a value) and never crash,
// hang or throw anything else. The mutations come from a fixed seed, so a
// failure replays; under the sanitizers this also catches bad reads.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "levels/level_list.hpp"
#include "platform/headless.hpp"
#include "shell/languages.hpp"
#include "shell/settings.hpp"
#include "shell/shell_game.hpp"
#include "stage/asset_error.hpp"
#include "stage/library.hpp"
#include "stage/resources.hpp"
#include "stage/store.hpp"
#include "stage/store_format.hpp"

#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Opened in binary so that the bytes reach the parsers unchanged, without line-end translation.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return std::move(s).str();
}

// A name that is not found gives an empty string; the settings and language tests assert that
// their base text is not empty, since damaging nothing would prove little.
std::string resource(std::string_view name) {
  auto bytes = stage::findResource(stage::embeddedResources(), name);
  return bytes ? stage::decodeUtf8(*bytes) : std::string();
}

// Byte-level and line-level damage, with words of the format mixed in.
class Mutator {
 public:
  // Each test passes the words of its own format; these shared ones add separators, numbers at or
  // past the limits, and bytes that are not valid UTF-8 on their own.
  Mutator(std::uint64_t seed, std::vector<std::string> dictionary) : rng_(seed), dictionary_(std::move(dictionary)) {
    for (const char* w : {"\n", "\t", "\\", "\\x", "=", "|", "#", " ", "-1", "0", "1e309", "nan", "inf",
                          "99999999999999999999", "\xff", "\xc3", "\xf0\x9f\x98"})
      dictionary_.push_back(w);
    // Built with an explicit length, because a NUL taken from a C string would end up as an empty
    // word.
    dictionary_.push_back(std::string(1, '\0'));
  }

  // Works on a copy, so the seed text stays whole for the next round. One to four edits are made,
  // each on the result of the one before.
  std::string operator()(std::string s) {
    int edits = 1 + static_cast<int>(below(4));
    for (int i = 0; i < edits; ++i) edit(s);
    return s;
  }

  // Returns 0 to n - 1, or 0 when n is 0, which keeps the modulo from dividing by zero. A plain
  // modulo of the engine gives the same numbers with every standard library, which the standard
  // distributions do not promise. Tests draw from it too, so an added draw shifts all the
  // mutations after it.
  std::size_t below(std::size_t n) { return n ? static_cast<std::size_t>(rng_() % n) : 0; }

 private:
  void edit(std::string& s) {
    // May equal the size, so that insertions can also land at the very end.
    std::size_t at = below(s.size() + 1);
    switch (below(7)) {
      case 0:
        if (!s.empty()) s[below(s.size())] = static_cast<char>(rng_());
        break;
      case 1: s.insert(at, 1, static_cast<char>(rng_())); break;
      // Removes 0 to 15 bytes; erase stops at the end of the text by itself.
      case 2: s.erase(at, below(16)); break;
      case 3: s.insert(at, dictionary_[below(dictionary_.size())]); break;
      // The position is never past the end, so this only cuts the text short.
      case 4: s.resize(at); break;
      // Takes the line around the position with its line end. In "ab\ncd\n" at 4, from is 3 and to
      // is 5, which gives the 3 bytes "cd\n". If the position is on a line end itself, the length
      // comes to 0 and nothing is inserted.
      case 5: {  // a line said again somewhere else
        auto from = s.rfind('\n', at);
        from = from == std::string::npos ? 0 : from + 1;
        auto to = s.find('\n', at);
        std::string line = s.substr(from, to == std::string::npos ? std::string::npos : to - from + 1);
        s.insert(below(s.size() + 1), line);
        break;
      }
      default: {  // a number made extreme
        // Goes in front of the next digit at or after the position: 12 becomes -12 or 99999999912.
        // Without such a digit the text stays as it is.
        auto digit = s.find_first_of("0123456789", at);
        if (digit != std::string::npos) s.insert(digit, below(2) ? "-" : "999999999");
      }
    }
  }

  std::mt19937_64 rng_;
  std::vector<std::string> dictionary_;
};

constexpr int kRounds = 400;  // mutations per seed file

// ---------------------------------------------------------------- store

// The store's seal: FNV-1a 64 of the bytes before the end line, then the count.
std::string sealed(const std::string& body, std::size_t entries) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  // The bytes must be unsigned: a negative char would be sign-extended and flip the upper bits of
  // the hash as well.
  for (unsigned char c : body) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  // Sixteen hex digits and the closing NUL.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return body + "end " + hex + " " + std::to_string(entries) + "\n";
}

TEST(FuzzParsers, StoreTextParsesOrSaysWhyAndRoundTrips) {
  // One value of each kind, with names and text that need escaping, bytes that are not UTF-8, an
  // empty name and a negative zero.
  stage::StoreMap values = {{"selectCnt", 4.0},
                            {"gameScore1", std::int64_t{2500}},
                            {"name\twith\\tabs\n", std::string("caf\xc3\xa9 \x01\xff")},
                            {"music", true},
                            {"", -0.0}};
  std::string text = stage::serializeStore(values);
  // Cuts off the end line, so that a damaged body can be given a fresh seal.
  std::string body = text.substr(0, text.rfind("end "));
  Mutator mutate(11, {"afterhours-store 1\n", "\ti\t", "\tn\t", "\ts\t", "\tb\ttrue", "\tb\tfalse", "end "});
  for (int round = 0; round < kRounds * 10; ++round) {
    // Half the damaged texts are sealed again, so that the entries
    // themselves are read and not only refused at the seal.
    std::string damaged = round % 2 ? mutate(text) : sealed(mutate(body), values.size() + mutate.below(3) - 1);
    std::string why;
    auto parsed = stage::parseStore(damaged, why);
    if (!parsed) {
      EXPECT_FALSE(why.empty()) << "round " << round;
      continue;
    }
    // What was accepted is written and read once more. The values are compared, not the texts,
    // since the damaged text need not be in the form the writer uses.
    std::string again = stage::serializeStore(*parsed), why2;
    auto back = stage::parseStore(again, why2);
    ASSERT_TRUE(back) << "round " << round << ": " << why2;
    EXPECT_EQ(*back, *parsed) << "round " << round;
  }
}

// ---------------------------------------------------------------- clip library

TEST(FuzzParsers, ClipFilesFailWithTheirFileAndLine) {
  TempDir art;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a parser looks for it.
  std::ofstream(art.path() / "a.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                                         "<rect width=\"10\" height=\"10\" fill=\"#336\"/></svg>";
  // Every picture is the one small one, so that parsing stays quick and
  // what is read is the clip text itself.
  static const std::regex kGraphic("graphic [^ \n]+\\.svg");
  Mutator mutate(12, {"symbol ", "end\n", "label ", "graphic a.svg", "clip ", "text ", "hit ", "key ", "frames=",
                      "box=", "x=", "scale=", "alpha=", "visible=", "mouse=false", "color=#", "value=\"", "play"});
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(AFTERHOURS_TEST_ASSETS) / "clips")) {
    if (entry.path().extension() != ".clips") continue;
    // Counted so that an empty or wrongly placed folder fails the test instead of passing with
    // nothing read.
    ++files;
    std::string text = std::regex_replace(readFile(entry.path()), kGraphic, "graphic a.svg");
    for (int round = 0; round < kRounds / 4; ++round) {
      std::string damaged = mutate(text);
      // A new library each round, so that symbols from an earlier damaged text cannot affect this
      // one.
      stage::Library library;
      try {
        library.parse(damaged, "t.clips", art.path());
      } catch (const stage::AssetError& e) {
        // Only AssetError is caught; any other exception leaves the test body and fails it.
        EXPECT_EQ(e.file(), "t.clips") << entry.path().filename() << " round " << round;
        EXPECT_GE(e.line(), 1) << entry.path().filename() << " round " << round << ": " << e.what();
      }
    }
  }
  EXPECT_GT(files, 0);
}

// ---------------------------------------------------------------- settings

TEST(FuzzParsers, SettingsFailWithTheirLine) {
  std::string text = resource("config/settings.conf");
  ASSERT_FALSE(text.empty());
  Mutator mutate(13, {"adverts=", "gamePage=", "walkthrough1=", "moreGames1=", "https://", "true", "false"});
  for (int round = 0; round < kRounds * 4; ++round) {
    std::string damaged = mutate(text);
    try {
      shell::parseSettings(damaged, "s.conf");
    } catch (const shell::SettingsError& e) {
      // Searching backwards from position 0 can match only at the very start, so this checks that
      // the message begins with the file name.
      EXPECT_EQ(std::string(e.what()).rfind("s.conf:", 0), 0u) << "round " << round << ": " << e.what();
    }
  }
}

// ---------------------------------------------------------------- languages

TEST(FuzzParsers, LanguageTextsAlwaysGiveACaption) {
  std::string english = resource("loc/en.txt");
  ASSERT_FALSE(english.empty());
  Mutator mutate(14, {"=", "|", "\r\n"});
  for (const auto& language : shell::languages()) {
    std::string text = resource(language.resource);
    // The keys as the files spell them, the part of a line up to its "=".
    std::vector<std::string> keys;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (auto eq = line.find('='); eq != std::string::npos) keys.push_back(line.substr(0, eq + 1));
    // Asks for a key the file is not meant to have, and keeps the list from being empty when one
    // is drawn below.
    keys.push_back("missing=");
    for (int round = 0; round < kRounds / 8; ++round) {
      std::string damaged = mutate(text);
      const std::string& key = keys[mutate.below(keys.size())];
      auto found = shell::lookUp(damaged, key);
      auto caption = shell::captionFor(damaged, english, key);
      // The text is cut to 64 bytes, possibly inside a character, and up to 79 units are to be
      // dropped, so the request can exceed what is there.
      auto cut = shell::dropUtf16Units(damaged.substr(0, 64), mutate.below(80));
      EXPECT_LE(cut.size(), 64u);
      // Whichever text the caption comes from, its length must stay within both texts together
      // plus one unit.
      EXPECT_LE(shell::utf16Length(caption), shell::utf16Length(damaged) + shell::utf16Length(english) + 1)
          << language.resource << " round " << round;
      (void)found;
    }
  }
}

// ---------------------------------------------------------------- protocol

std::unique_ptr<stage::Game> makeShell() { return shell::makeShellGame(levels::allLevels()); }

TEST(FuzzParsers, ProtocolLinesAnswerOkOrAnError) {
  std::vector<std::string> corpus;
  for (const auto& entry : fs::directory_iterator(AFTERHOURS_TEST_SCRIPTS)) {
    std::istringstream lines(readFile(entry.path()));
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line[0] != '#' && !line.starts_with("shot")) corpus.push_back(line);
  }
  ASSERT_FALSE(corpus.empty());
  // Declared before the game, so the data folder's object outlives the game that uses it.
  TempDir data;
  platform::LaunchOptions launch;
  launch.assetDir = AFTERHOURS_TEST_ASSETS;
  launch.dataDir = data.path();
  auto library = platform::loadLibrary(launch.assetDir);
  ASSERT_TRUE(library);
  platform::HeadlessGame game(launch, std::move(*library), makeShell);
  Mutator mutate(15, {"wait ", "tap ", "get ", "expect ", "find ", "children ", "hittable ", "down ", "move ",
                      "up ", "key back", "@level", "@shell.", "@store.", "@platform.", "@screen", " == ", " < ",
                      "/", ".x", ".frame", "1e308", "-0"});
  // One game takes all the lines, so its state carries over and an answer may depend on the lines
  // before it.
  for (int round = 0; round < kRounds * 2; ++round) {
    std::string line = mutate(corpus[mutate.below(corpus.size())]);
    // Checked again after the damage, because an edit can turn another line into one of these
    // commands.
    if (line.starts_with("shot") || line.starts_with("quit")) continue;
    auto before = game.runtime().clock().now();
    auto answer = game.automation().execute(line);
    EXPECT_GE(game.runtime().clock().now(), before) << "'" << line << "' turned the clock back";
    if (!answer.ok) {
      EXPECT_FALSE(answer.text.empty()) << "'" << line << "'";
    }
    std::string text = answer.line();
    // An answer must stay on one line even when the damaged command holds a line end that the
    // answer might quote.
    EXPECT_EQ(text.find('\n'), std::string::npos) << "'" << line << "' answered '" << text << "'";
  }
}

// Lines the fuzzing found: each once turned the clock back, left it nowhere
// or kept the game busy for ages.
TEST(FuzzParsers, ProtocolFindingsStayFixed) {
  TempDir data;
  platform::LaunchOptions launch;
  launch.assetDir = AFTERHOURS_TEST_ASSETS;
  launch.dataDir = data.path();
  auto library = platform::loadLibrary(launch.assetDir);
  ASSERT_TRUE(library);
  platform::HeadlessGame game(launch, std::move(*library), makeShell);
  // The limit itself is accepted and one more is refused. Finite numbers over it get the limit
  // message, however large, while inf and nan are refused as no number at all, with the usage
  // text.
  const std::pair<const char*, const char*> cases[] = {
      {"wait 1e300", "err wait MS: at most 3600000 ms at a time"},
      {"wait 99999999999999999999", "err wait MS: at most 3600000 ms at a time"},
      {"wait inf", "err usage: wait MS"},
      {"wait nan", "err usage: wait MS"},
      {"down nan 10", "err usage: down X Y"},
      {"move 10 inf", "err usage: move X Y"},
      {"up -inf 3", "err usage: up X Y"},
      {"wait 3600001", "err wait MS: at most 3600000 ms at a time"},
      {"wait 3600000", "ok"},
  };
  for (const auto& [line, answer] : cases) {
    auto before = game.runtime().clock().now();
    EXPECT_EQ(game.automation().execute(line).line(), answer) << line;
    EXPECT_GE(game.runtime().clock().now(), before) << line;
  }
}

}  // namespace
