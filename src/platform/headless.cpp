#include "platform/headless.hpp"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <random>

#include "platform/offscreen.hpp"
#include "stage/asset_error.hpp"

namespace platform {

std::optional<stage::Library> loadLibrary(const std::filesystem::path& assetDir) {
  try {
    return stage::Library::load(assetDir / "clips", assetDir / "art");
  } catch (const stage::AssetError& e) {
    std::cerr << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "afterhours: cannot read the assets: " << e.what() << "\n";
  }
  return std::nullopt;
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

namespace {

// Structural checks the runtime must keep whatever the input.
std::string brokenInvariant(const stage::Clip& c, const stage::Clip* parent) {
  if (c.parent() != parent) return "'" + c.name() + "' has a wrong parent";
  if (c.currentFrame() < 1 || c.currentFrame() > c.totalFrames()) return "'" + c.name() + "' is on a frame out of range";
  for (double v : {c.x(), c.y(), c.scaleX(), c.scaleY(), c.alpha(), c.rotation()})
    if (!std::isfinite(v)) return "'" + c.name() + "' has a non-finite placement";
  if (c.alpha() < 0 || c.alpha() > 1) return "'" + c.name() + "' has alpha out of range";
  for (auto& k : c.children())
    if (auto e = brokenInvariant(*k, &c); !e.empty()) return e;
  return {};
}

}  // namespace

int runMonkey(const LaunchOptions& options, GameMaker make, long steps) {
  auto lib = loadLibrary(options.assetDir);
  if (!lib) return 2;
  std::mt19937_64 rng(options.seed);
  auto game = std::make_unique<HeadlessGame>(options, *lib, make);
  std::uniform_real_distribution<double> px(-20, stage::Runtime::kStageWidth + 20), py(-20, stage::Runtime::kStageHeight + 20);
  stage::Micros lastTime = 0;
  for (long step = 1; step <= steps; ++step) {
    try {
      auto& rt = game->runtime();
      int kind = static_cast<int>(rng() % 100);
      if (kind < 35) {
        // A tap where a player might tap: often on something that listens.
        stage::Point p{px(rng), py(rng)};
        rt.stage().pointerMove(p);
        rt.stage().pointerDown(p);
        if (rng() % 4 == 0) rt.advance(static_cast<double>(rng() % 300));
        rt.stage().pointerUp(p);
      } else if (kind < 45) {
        rt.stage().pointerDown({px(rng), py(rng)});
      } else if (kind < 55) {
        rt.stage().pointerMove({px(rng), py(rng)});
      } else if (kind < 62) {
        rt.stage().pointerUp({px(rng), py(rng)});
      } else if (kind < 98) {
        rt.advance(static_cast<double>(rng() % 2500));
      } else {
        rt.backKey();
      }
      if (rt.clock().now() < lastTime) throw std::runtime_error("the clock went backwards");
      lastTime = rt.clock().now();
      if (auto e = brokenInvariant(*rt.stage().root(), nullptr); !e.empty()) throw std::runtime_error(e);
      if (rt.exitRequested()) {
        // The player quit: start a new run on the same data, as a player would.
        game = std::make_unique<HeadlessGame>(options, *loadLibrary(options.assetDir), make);
        lastTime = 0;
      }
    } catch (const std::exception& e) {
      std::cerr << "monkey: seed " << options.seed << " step " << step << ": " << e.what() << "\n";
      std::cout << "monkey: seed " << options.seed << " step " << step << ": " << e.what() << "\n";
      return 1;
    }
  }
  std::cout << "monkey: " << steps << " steps clean (seed " << options.seed << ")\n";
  return 0;
}

}  // namespace platform
