#include "platform/headless.hpp"

#include <SDL.h>

#include <fstream>
#include <iostream>

#include "platform/monkey/monkey.hpp"
#include "platform/offscreen.hpp"
#include "stage/asset_error.hpp"

namespace platform {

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

HeadlessGame::HeadlessGame(const LaunchOptions& options, stage::Library library, GameMaker make)
    : fontDir_(options.assetDir / "fonts") {
  stage::RuntimeOptions ro;
  ro.assetDir = options.assetDir;
  ro.dataDir = options.dataDir;
  ro.seed = options.seed;
  ro.headless = true;
  runtime_ = std::make_unique<stage::Runtime>(ro, std::move(library));
  game_ = make();
  game_->start(*runtime_);
  auto hooks = game_->hooks();
  hooks.shot = [this](const std::string& file, std::string& error) { return shot(file, error); };
  automation_ = std::make_unique<stage::Automation>(*runtime_, std::move(hooks));
}

HeadlessGame::~HeadlessGame() = default;

bool HeadlessGame::shot(const std::string& file, std::string& error) {
  try {
    if (!canvas_)
      canvas_ = std::make_unique<OffscreenCanvas>(fontDir_, static_cast<int>(stage::Runtime::kStageWidth),
                                                  static_cast<int>(stage::Runtime::kStageHeight));
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  runtime_->settle();
  canvas_->draw(*runtime_->stage().root());
  return canvas_->savePng(file, error);
}

int runControl(const LaunchOptions& options, GameMaker make, std::istream& in, std::ostream& out) {
  auto lib = loadLibrary(options.assetDir);
  if (!lib) return 2;
  HeadlessGame game(options, std::move(*lib), make);
  for (std::string line; std::getline(in, line);) {
    auto a = game.automation().execute(line);
    out << a.line() << std::endl;
    if (a.quit) return 0;
  }
  return 0;
}

int runScript(const LaunchOptions& options, GameMaker make, const std::filesystem::path& script) {
  std::ifstream in(script);
  if (!in) {
    std::cerr << "afterhours: cannot open script " << script.string() << "\n";
    return 2;
  }
  auto lib = loadLibrary(options.assetDir);
  if (!lib) return 2;
  HeadlessGame game(options, std::move(*lib), make);
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    auto a = game.automation().execute(line.substr(first));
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

int runMonkey(const LaunchOptions& options, GameMaker make, const MonkeyOptions& monkey) {
  return monkey::run(options, make, monkey, std::cout);
}

int printCoverage(const std::vector<std::filesystem::path>& files) { return monkey::printCoverage(files, std::cout); }

}  // namespace platform
