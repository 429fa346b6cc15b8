// Bad input met inside the program: protocol lines and scripts, fonts,
// the settings text, the asset folder. Each is answered with a message that
// names the fault; none crashes, hangs or leaves the game unusable.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "levels/level_list.hpp"
#include "platform/headless.hpp"
#include "shell/settings.hpp"
#include "shell/shell_game.hpp"
#include "stage/asset_error.hpp"
#include "stage/resources.hpp"
#include "stage/text_engine.hpp"

#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Handed as a factory to HeadlessGame, runControl and runScript, so the harness builds the game
// itself and a test never holds a shell of its own.
std::unique_ptr<stage::Game> makeShell() { return shell::makeShellGame(levels::allLevels()); }

// Binary mode keeps the bytes exactly as given, and an existing file is replaced. The stream
// closes on return, so whatever reads the file next sees the whole text.
void writeFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

// The data folder comes first because each test needs its own. The assets default to the shipped
// ones and are named only where a test damages or removes them.
platform::LaunchOptions launchIn(const fs::path& data, const fs::path& assets = AFTERHOURS_TEST_ASSETS) {
  platform::LaunchOptions launch;
  launch.assetDir = assets;
  launch.dataDir = data;
  return launch;
}

// The game's assets with every entry but `leaveOut` linked into `dir`.
fs::path assetsWithout(const fs::path& dir, const std::string& leaveOut) {
  // The folder must exist before links can be put into it; missing parents are made as well.
  fs::create_directories(dir);
  // Link targets are made absolute because a relative one would be looked up from the folder
  // holding the link, not from the working directory. The name is compared whole, so leaving out
  // "fonts" drops that entry and no other.
  for (const auto& entry : fs::directory_iterator(AFTERHOURS_TEST_ASSETS))
    if (entry.path().filename() != leaveOut) fs::create_directory_symlink(fs::absolute(entry.path()), dir / entry.path().filename());
  return dir;
}

// ---------------------------------------------------------------- protocol

TEST(BadInput, ProtocolLinesWithBadArgumentsAnswerErrAndChangeNothing) {
  TempDir data;
  auto library = platform::loadLibrary(AFTERHOURS_TEST_ASSETS);
  ASSERT_TRUE(library);
  platform::HeadlessGame game(launchIn(data.path()), std::move(*library), makeShell);
  auto& protocol = game.automation();
  // Time passes before the starting state is read, so the comparisons below are made against a
  // game under way, in which play_btn can be tapped at the end.
  ASSERT_TRUE(protocol.execute("wait 5000").ok);
  const std::string screen = protocol.execute("get @screen").text;
  // The folder no-folder is never created, so opening the picture for writing must fail. The path
  // is kept as text because it appears both in the command and in the expected message.
  const auto unwritable = (data.path() / "no-folder" / "shot.png").string();
  // Each pair is a line and the start of its answer after "err ". Order matters little, since
  // every line must leave the one game as it found it for the next.
  const std::pair<std::string, std::string> cases[] = {
      {"", "empty command"},
      {"   \t", "empty command"},
      {"dance", "unknown command 'dance'"},
      {"WAIT 100", "unknown command 'WAIT'"},
      {"wait", "usage: wait MS"},
      {"wait soon", "usage: wait MS"},
      {"wait -1", "usage: wait MS"},
      {"wait 10 20", "usage: wait MS"},
      {"wait 7200000", "wait MS: at most 3600000 ms at a time"},
      {"tap", "usage: tap PATH"},
      {"tap play_btn more_btn", "usage: tap PATH"},
      {"tap no_such_clip", "no clip 'no_such_clip'"},
      {"tap @level/anything", "no running level"},
      {"tap @elsewhere/play_btn", "unknown path '@elsewhere/play_btn'"},
      {"hittable", "usage: hittable PATH"},
      {"down 10", "usage: down X Y"},
      {"move ten 10", "usage: move X Y"},
      {"up 1 2 3", "usage: up X Y"},
      {"key", "usage: key back"},
      {"key home", "usage: key back"},
      {"get", "usage: get PATH.PROP"},
      {"get play_btn", "expected PATH.PROP, got 'play_btn'"},
      {"get play_btn.colour", "unknown property 'colour'"},
      {"get @shell.colour", "unknown shell field 'colour'"},
      {"get @platform.colour", "unknown platform field 'colour'"},
      {"find", "usage: find NAME"},
      {"find play_btn more_btn", "usage: find NAME"},
      {"children play_btn more_btn", "usage: children PATH"},
      {"children no_such_clip", "no clip 'no_such_clip'"},
      {"shot", "usage: shot FILE"},
      {"shot " + unwritable, "cannot write " + unwritable},
      {"expect play_btn.x", "usage: expect TARGET OP VALUE"},
      {"expect play_btn.x ~ 1", "unknown operator '~'"},
      {"expect no_such_clip.x == 1", "no clip 'no_such_clip'"},
      {"quit now", "usage: quit"},
  };
  for (const auto& [line, message] : cases) {
    // Read afresh for each line, so that a refused wait is also shown not to have spent part of
    // its time first.
    const auto before = game.runtime().clock().now();
    auto answer = protocol.execute(line);
    EXPECT_FALSE(answer.ok) << "'" << line << "' was taken";
    // Matters most for "quit now": a quit with an argument is refused and must not end the session
    // anyway.
    EXPECT_FALSE(answer.quit) << "'" << line << "' ended the session";
    // rfind with position 0 can match only at the very start, so this is a prefix test: the answer
    // may add detail after the message but nothing before it.
    EXPECT_EQ(answer.line().rfind("err " + message, 0), 0u) << "'" << line << "' answered " << answer.line();
    EXPECT_EQ(game.runtime().clock().now(), before) << "'" << line << "' moved the clock";
    // The session goes on where it was.
    EXPECT_EQ(protocol.execute("get @screen").line(), "ok " + screen) << "after '" << line << "'";
  }
  // The same button that refused lines named must still work, which shows that none of them left
  // it half pressed or disabled.
  EXPECT_TRUE(protocol.execute("tap play_btn").ok);
}

// Lines in, answers out: a fault is one answer, and input that ends without
// `quit` ends the session there.
TEST(BadInput, ControlAnswersEveryLineAndEndsWithItsInput) {
  TempDir data;
  // 4 + 100000 + 2 = 100006 bytes, past the bound of 65536. It has the form of a proper get, so
  // its length is the reason it is refused, not its grammar.
  const std::string longLine = "get " + std::string(100000, 'x') + ".x";
  struct Case {
    const char* name;
    std::string input;
    // One entry for each line that is answered, in order. A line that is too long counts as one
    // fault, however many bytes it has.
    std::vector<std::string> answers;
  } cases[] = {
      {"faults between good lines", "wait 10\nbogus\nwait nan\nget @platform.urls\n",
       {"ok", "err unknown command 'bogus'", "err usage: wait MS", "ok 0"}},
      {"a line past the bound", "wait 10\n" + longLine + "\nget @platform.urls\n",
       {"ok", "err line longer than 65536 bytes", "ok 0"}},
      {"a long last line without its line feed", "wait 10\n" + longLine, {"ok", "err line longer than 65536 bytes"}},
      {"carriage returns and no final line feed", "wait 10\r\nget @platform.urls\r\nget @platform.adverts",
       {"ok", "ok 0", "ok 0"}},
      {"nothing after quit is read", "wait 10\nquit\nbogus\n", {"ok", "ok"}},
      {"no input at all", "", {}},
  };
  for (auto& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    // Bad lines do not change the result: here a fault is an answer and the session still returns
    // 0, unlike a script, which stops with 1.
    EXPECT_EQ(platform::runControl(launchIn(data.path()), makeShell, in, out), 0) << c.name;
    std::vector<std::string> got;
    std::istringstream lines(out.str());
    // Splits at line feeds only, so a carriage return echoed into an answer would stay in the text
    // and fail the comparison. No output gives an empty list, as the case without input expects.
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    EXPECT_EQ(got, c.answers) << c.name;
  }
}

TEST(BadInput, ScriptsStopAtTheirFaultWithFileAndLine) {
  TempDir dir;
  // A folder under a script's name: it exists, yet cannot be read as a script.
  fs::create_directory(dir.path() / "a-folder");
  struct Case {
    const char* name;
    std::string text;  // written to the script, unless it is a folder or absent
    // 2 when the script itself cannot be read, 1 when one of its lines fails, 0 when it runs to
    // its end, with or without a quit.
    int code;
    std::string says;  // what the error output holds, after the script's name
  } cases[] = {
      {"a-folder", "", 2, ": it is a folder"},
      {"absent.ahs", "", 2, ""},
      {"unknown.ahs", "wait 10\n\n# a comment\ntwirl\nquit\n", 1, ":4: unknown command 'twirl'"},
      {"waits-forever.ahs", "wait 10\nwait 1e12\nquit\n", 1, ":2: wait MS: at most 3600000 ms at a time"},
      {"long-line.ahs", "wait 10\nget " + std::string(70000, 'a') + "\nquit\n", 1, ":2: line longer than 65536 bytes"},
      {"binary.ahs", std::string(200000, '\0'), 1, ":1: line longer than 65536 bytes"},
      {"no-quit.ahs", "wait 10\nexpect @platform.urls == 0\n", 0, ""},
      {"empty.ahs", "", 0, ""},
  };
  for (auto& c : cases) {
    const fs::path script = dir.path() / c.name;
    // An empty text normally means that nothing is written, which leaves absent.ahs missing and
    // a-folder a folder. empty.ahs has no text either but must exist, so it is picked out by name.
    if (c.text.size() || std::string(c.name).starts_with("empty")) writeFile(script, c.text);
    // Standard output is captured just to keep it out of the test log. Both captures have to be
    // ended within the round, as GoogleTest allows one at a time for each stream.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = platform::runScript(launchIn(dir.path() / "data"), makeShell, script);
    std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, c.code) << c.name << ": " << err;
    if (c.code == 0) {
      // A script that succeeds must also be silent on the error output.
      EXPECT_EQ(err, "") << c.name;
    } else {
      EXPECT_NE(err.find(script.string() + c.says), std::string::npos) << c.name << ": " << err;
    }
  }
}

// ---------------------------------------------------------------- fonts

TEST(BadInput, MissingOrBrokenFontsAreNamed) {
  // Only ever copied from; the damage is done to the copy.
  const fs::path shipped = fs::path(AFTERHOURS_TEST_ASSETS) / "fonts";
  struct Case {
    const char* name;
    // Does to a copy of the font folder what the case is about.
    std::function<void(const fs::path&)> damage;
    std::string file;  // the file or folder the message names
    // Looked for anywhere in the message, while the file's name must stand at its start.
    std::string says;
  } cases[] = {
      {"no folder", [](const fs::path& d) { fs::remove_all(d); }, "", "no font folder"},
      {"an empty folder", [](const fs::path& d) { for (auto& e : fs::directory_iterator(d)) fs::remove(e.path()); },
       "NotoSans-Regular.ttf", "missing font"},
      {"one face missing", [](const fs::path& d) { fs::remove(d / "NotoSansHebrew-Regular.ttf"); },
       "NotoSansHebrew-Regular.ttf", "missing font"},
      {"an empty file", [](const fs::path& d) { writeFile(d / "NotoSansArabic-Regular.ttf", ""); },
       "NotoSansArabic-Regular.ttf", "unreadable font"},
      {"text in place of a font", [](const fs::path& d) { writeFile(d / "NotoSans-Bold.ttf", "not a font\n"); },
       "NotoSans-Bold.ttf", "unreadable font"},
      {"a font cut in half",
       [](const fs::path& d) { fs::resize_file(d / "NotoSansCJK-Regular.otf", fs::file_size(d / "NotoSansCJK-Regular.otf") / 2); },
       "NotoSansCJK-Regular.otf", "unreadable font"},
      {"a folder in place of a font",
       [](const fs::path& d) {
         // The file has to go first, because a folder cannot be created under a name that a file
         // holds.
         fs::remove(d / "NotoSansDevanagari-Regular.ttf");
         fs::create_directory(d / "NotoSansDevanagari-Regular.ttf");
       },
       "NotoSansDevanagari-Regular.ttf", "unreadable font"},
  };
  for (auto& c : cases) {
    TempDir dir;
    const fs::path fonts = dir.path() / "fonts";
    // Makes a fresh copy for each case, so that one case's damage cannot be what another one
    // reports.
    fs::copy(shipped, fonts);
    c.damage(fonts);
    try {
      // Building the engine must throw by itself, before any text is drawn. An exception of
      // another type is not caught below and fails the test.
      stage::TextEngine engine(fonts);
      ADD_FAILURE() << c.name << ": the fonts were taken";
    } catch (const stage::AssetError& e) {
      std::string what = e.what();
      // An empty name stands for the folder itself and is not joined on, since joining an empty
      // path would add a trailing slash that the message lacks. The 0 is the line number of a
      // fault that has no line.
      EXPECT_EQ(what.rfind((c.file.empty() ? fonts : fonts / c.file).string() + ":0: ", 0), 0u) << c.name << ": " << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << c.name << ": " << what;
    }
  }
}

// Without fonts the headless game still plays; only its pictures fail, each
// with the reason.
TEST(BadInput, AShotWithoutFontsAnswersErrAndPlayGoesOn) {
  TempDir dir;
  const fs::path assets = assetsWithout(dir.path() / "assets", "fonts");
  auto library = platform::loadLibrary(assets);
  ASSERT_TRUE(library);
  platform::HeadlessGame game(launchIn(dir.path() / "data", assets), std::move(*library), makeShell);
  auto& protocol = game.automation();
  ASSERT_TRUE(protocol.execute("wait 5000").ok);
  // Asked twice, because the first failure must not leave something half made that changes the
  // second answer.
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto answer = protocol.execute("shot " + (dir.path() / "screen.png").string());
    EXPECT_EQ(answer.line(), "err " + (assets / "fonts").string() + ":0: no font folder (the build makes it: target 'fonts')");
  }
  // The failed shots must not leave even an empty picture behind.
  EXPECT_FALSE(fs::exists(dir.path() / "screen.png"));
  EXPECT_TRUE(protocol.execute("tap play_btn").ok);
  EXPECT_TRUE(protocol.execute("wait 100").ok);
  EXPECT_EQ(protocol.execute("get @screen").line(), "ok levelpage");
}

// ---------------------------------------------------------------- assets

TEST(BadInput, AMissingAssetFolderIsNamedAndNothingRuns) {
  TempDir dir;
  writeFile(dir.path() / "a-file", "x");
  fs::create_directory(dir.path() / "empty");
  // Nothing there, a file, and a folder without clips: all three end in the same message, which
  // names the clips folder expected beneath the path.
  for (const char* name : {"absent", "a-file", "empty"}) {
    const fs::path assets = dir.path() / name;
    std::string error;
    EXPECT_FALSE(platform::loadLibrary(assets, error)) << name;
    EXPECT_EQ(error, (assets / "clips").string() + ":0: no clip folder") << name;
    // Both commands are good ones, so an empty output can only mean that no game was there to
    // answer them.
    std::istringstream in("get @screen\nquit\n");
    std::ostringstream out;
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::runControl(launchIn(dir.path() / "data", assets), makeShell, in, out), 2) << name;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no clip folder"), std::string::npos) << name;
    EXPECT_EQ(out.str(), "") << name << ": answered without a game";
  }
}

// ---------------------------------------------------------------- settings

std::string builtInText() {
  // A missing resource becomes an empty text, which the test below rejects before building any
  // case on it.
  auto bytes = stage::findResource(stage::embeddedResources(), "config/settings.conf");
  return bytes ? stage::decodeUtf8(*bytes) : std::string();
}

// Faults of the settings text beyond those of its own tests: keys are exact,
// values are whole, comments fill whole lines.
TEST(BadInput, SettingsFaultsNameTheirLine) {
  const std::string text = builtInText();
  ASSERT_FALSE(text.empty());
  // The shipped text is taken to end with a line feed, so a line appended to it has the number
  // lines + 1.
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  // Changes the first match in a copy and leaves `text` itself as it was, so the cases do not
  // build on each other.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = text;
    auto at = s.find(from);
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
  };
  auto lineOf = [&](const std::string& what) {
    auto at = text.find(what);
    return std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
  };
  std::string crlf;
  for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  struct Case {
    const char* name;
    std::string settings;
    std::string says;  // after "s.conf:"; empty when the text is taken
  } cases[] = {
      {"a key in lower case", text + "adverts=off\n", std::to_string(lines + 1) + ": unknown setting 'adverts'"},
      {"a key with a space", text + "MORE GAMES_1_TITLE=x\n", std::to_string(lines + 1) + ": unknown setting 'MORE GAMES_1_TITLE'"},
      {"a value without a key", text + "=on\n", std::to_string(lines + 1) + ": unknown setting ''"},
      {"a comment after a value", replaced("ADVERTS=on", "ADVERTS=on # for now"), lineOf("ADVERTS=on") + ": ADVERTS must be on or off, got 'on # for now'"},
      {"a value of spaces", replaced("RATING_VERSION=1.0", "RATING_VERSION=   "), lineOf("RATING_VERSION=") + ": RATING_VERSION needs a value"},
      {"a value in capitals", replaced("ADVERTS=on", "ADVERTS=On"), lineOf("ADVERTS=on") + ": ADVERTS must be on or off, got 'On'"},
      {"an empty text", "", "0: no setting 'ADVERTS'"},
      {"comments only", "# nothing set\n\n", "2: no setting 'ADVERTS'"},
      {"spaces around the sign", replaced("ADVERTS=on", "ADVERTS = on"), ""},
      {"line ends of another system", crlf, ""},
  };
  for (auto& c : cases) {
    try {
      shell::parseSettings(c.settings, "s.conf");
      // Reached only when the text was accepted, which is right just for the cases that expect no
      // message.
      EXPECT_EQ(c.says, "") << c.name << ": taken";
    } catch (const shell::SettingsError& e) {
      // A setting that is missing altogether is reported at the last line read: 0 for the empty
      // text, 2 for the two lines of comments only.
      EXPECT_EQ(std::string(e.what()).rfind("s.conf:" + c.says, 0), 0u) << c.name << ": " << e.what();
      // Needed besides the prefix test: with nothing expected, that prefix is just "s.conf:",
      // which any fault would match, so a good text being refused would go unnoticed.
      EXPECT_NE(c.says, "") << c.name << ": " << e.what();
    }
  }
}

}  // namespace
