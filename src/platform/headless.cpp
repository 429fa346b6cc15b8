#include "platform/headless.hpp"

#include <SDL.h>

#include <fstream>
#include <iostream>

#include "platform/game_stage.hpp"
#include "platform/offscreen.hpp"
#include "stage/asset_error.hpp"

namespace platform {
namespace {

// Far longer than any command with its path and value: a longer line is no
// protocol (a binary file, or a device that never ends its line), and must
// not grow without bound while it is read.
constexpr std::size_t kLongestLine = 64 * 1024;

enum class LineRead { Line, TooLong, End };

// The next line without its line feed. A line past the bound is left where
// it stops; skipLine() drops its rest.
LineRead readLine(std::istream& in, std::string& line) {
  line.clear();
  // Reading straight from the buffer leaves the stream's eof and fail flags alone, so callers must
  // go by the returned value, not by the state of `in`.
  std::streambuf& buf = *in.rdbuf();
  constexpr auto eof = std::char_traits<char>::eof();
  int c = buf.sbumpc();
  // End means that nothing was left at all; a last line without a line feed still comes back as
  // Line.
  if (c == eof) return LineRead::End;
  for (; c != eof && c != '\n'; c = buf.sbumpc()) {
    // A line of exactly 65536 bytes passes; one byte more, already taken from the buffer here,
    // makes it TooLong.
    if (line.size() == kLongestLine) return LineRead::TooLong;
    line += static_cast<char>(c);
  }
  return LineRead::Line;
}

// Takes the line feed too, so the next readLine() starts on a new line. Call it only after
// TooLong: after Line it would swallow the whole next line.
void skipLine(std::istream& in) {
  std::streambuf& buf = *in.rdbuf();
  for (int c = buf.sbumpc(); c != std::char_traits<char>::eof() && c != '\n'; c = buf.sbumpc()) {
  }
}

std::string tooLong() { return "line longer than " + std::to_string(kLongestLine) + " bytes"; }

}  // namespace

std::optional<stage::Library> loadLibrary(const std::filesystem::path& assetDir, std::string& error) {
  try {
    return stage::Library::load(assetDir / "clips", assetDir / "art");
  } catch (const stage::AssetError& e) {
    error = e.what();
  } catch (const std::exception& e) {
    error = std::string("afterhours: cannot read the assets: ") + e.what();
  }
  return std::nullopt;
}

std::optional<stage::Library> loadLibrary(const std::filesystem::path& assetDir) {
  std::string error;
  auto library = loadLibrary(assetDir, error);
  if (!library) std::cerr << error << "\n";
  return library;
}

HeadlessGame::HeadlessGame(const LaunchOptions& options, stage::Library library, stage::GameMaker make)
    : fontDir_(options.assetDir / "fonts") {
  stage::RuntimeOptions ro;
  ro.assetDir = options.assetDir;
  ro.dataDir = options.dataDir;
  ro.noDataDir = options.noDataDir;
  ro.seed = options.seed;
  ro.storeFiles = options.storeFiles;
  ro.headless = true;
  ro.format = kStageFormat;
  runtime_ = std::make_unique<stage::Runtime>(ro, std::move(library));
  game_ = make();
  game_->start(*runtime_);
  auto hooks = game_->hooks();
  hooks.shot = [this](const std::string& file, std::string& error) { return shot(file, error); };
  automation_ = std::make_unique<stage::Automation>(*runtime_, std::move(hooks));
}

// Defined here because the header only declares OffscreenCanvas, and its unique_ptr needs the
// complete type to delete it.
HeadlessGame::~HeadlessGame() = default;

bool HeadlessGame::shot(const std::string& file, std::string& error) {
  try {
    if (!canvas_) canvas_ = std::make_unique<OffscreenCanvas>(fontDir_, runtime_->format());
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  runtime_->settle();
  canvas_->draw(*runtime_->stage().root());
  return canvas_->savePng(file, error);
}

int runControl(const LaunchOptions& options, stage::GameMaker make, std::istream& in, std::ostream& out) {
  auto lib = loadLibrary(options.assetDir);
  if (!lib) return 2;
  HeadlessGame game(options, std::move(*lib), make);
  std::string line;
  for (LineRead r; (r = readLine(in, line)) != LineRead::End;) {
    if (r == LineRead::TooLong) {
      // One answer for the line, as for any other fault, and on to the next.
      skipLine(in);
      out << stage::Automation::Answer{false, tooLong()}.line() << std::endl;
      continue;
    }
    auto a = game.automation().execute(line);
    out << a.line() << std::endl;
    if (a.quit) return 0;
  }
  return 0;
}

int runScript(const LaunchOptions& options, stage::GameMaker make, const std::filesystem::path& script) {
  std::error_code ec;
  // A folder opens as a file that reads as empty: a script that did nothing.
  if (std::filesystem::is_directory(script, ec)) {
    std::cerr << "afterhours: cannot open script " << script.string() << ": it is a folder\n";
    return 2;
  }
  std::ifstream in(script, std::ios::binary);
  if (!in) {
    std::cerr << "afterhours: cannot open script " << script.string() << "\n";
    return 2;
  }
  auto lib = loadLibrary(options.assetDir);
  if (!lib) return 2;
  HeadlessGame game(options, std::move(*lib), make);
  int lineNo = 0;
  std::string line;
  for (LineRead r; (r = readLine(in, line)) != LineRead::End;) {
    ++lineNo;
    auto first = line.find_first_not_of(" \t\r");
    if (r == LineRead::Line && (first == std::string::npos || line[first] == '#')) continue;
    auto a = r == LineRead::TooLong ? stage::Automation::Answer{false, tooLong()}
                                    : game.automation().execute(line.substr(first));
    if (!a.ok) {
      std::string msg = script.string() + ":" + std::to_string(lineNo) + ": " + a.text;
      std::cout << msg << std::endl;
      std::cerr << msg << std::endl;
      return 1;
    }
    if (a.quit) return 0;
  }
  return 0;
}

}  // namespace platform
