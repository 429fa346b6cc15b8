// After Hours in a web browser: the page starts the module with the same
// options as the desktop game, then drives it through the functions below.
#include <emscripten.h>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_game.hpp"
#include "levels/level_list.hpp"
#include "platform/web/js_api.hpp"
#include "platform/web/web_game.hpp"
#include "shell/shell_game.hpp"
#include "stage/asset_error.hpp"

namespace {

std::unique_ptr<stage::Game> makeDemo() { return demo::makeDemoGame(); }
std::unique_ptr<stage::Game> makeMain() { return shell::makeShellGame(levels::allLevels()); }

// The page holds one game, made by main and reached by the page's calls.
std::unique_ptr<platform::web::WebGame>& theGame() {
  // Stays empty until main has built the game, and for good if that fails, so each exported
  // function tests it first.
  static std::unique_ptr<platform::web::WebGame> game;
  return game;
}

// Keeps the last answer alive after the call returns, since the page receives only a pointer to
// its characters. ah_control and ah_take_shot share it, so an answer must be copied before the
// next of these calls.
std::string& answerBuffer() {
  static std::string answer;
  return answer;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool demo = false, control = false;
  long seed = 1;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Unknown arguments are skipped, and so is a --seed with no value after it.
    if (args[i] == "--demo") demo = true;
    else if (args[i] == "--control") control = true;
    else if (args[i] == "--seed" && i + 1 < args.size()) {
      const std::string& v = args[++i];
      // Digits at the front are enough: "12x" gives 12. Text without a number, a value too large
      // for long and "-5" all fall back to 1, so the cast to unsigned below never sees a negative
      // seed.
      auto r = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (r.ec != std::errc() || seed < 0) seed = 1;
    }
  }
  try {
    auto library = stage::Library::load("/assets/clips", "/assets/art");
    ah_js_mark("library");
    // The control option becomes the game's test flag. An exception here or while loading leaves
    // theGame() null, and ah_ready() then answers 0.
    theGame() = std::make_unique<platform::web::WebGame>(std::move(library), demo ? makeDemo : makeMain,
                                                         static_cast<std::uint64_t>(seed), control);
  } catch (const std::exception& e) {
    std::cerr << "afterhours: " << e.what() << "\n";
    return 2;
  }
  return 0;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE int ah_ready() { return theGame() != nullptr; }
EMSCRIPTEN_KEEPALIVE void ah_frame(double ms) {
  if (auto& g = theGame()) g->frame(ms);
}
EMSCRIPTEN_KEEPALIVE int ah_draw() { return theGame() && theGame()->draw() ? 1 : 0; }
// reachX, reachY: how far around a touch a control still takes it, in
// stage units; 0 for a mouse.
EMSCRIPTEN_KEEPALIVE void ah_pointer(int kind, double x, double y, double reachX, double reachY) {
  if (auto& g = theGame()) g->pointer(static_cast<platform::web::WebGame::PointerKind>(kind), {x, y}, {reachX, reachY});
}
EMSCRIPTEN_KEEPALIVE void ah_back() {
  if (auto& g = theGame()) g->backKey();
}
EMSCRIPTEN_KEEPALIVE void ah_active(int active) {
  if (auto& g = theGame()) g->setActive(active != 0);
}
EMSCRIPTEN_KEEPALIVE const char* ah_control(const char* line) {
  answerBuffer() = theGame() ? theGame()->control(line) : "err the game did not start";
  return answerBuffer().c_str();
}
// The file of a shot just asked for, or "".
EMSCRIPTEN_KEEPALIVE const char* ah_take_shot() {
  auto file = theGame() ? theGame()->takeShot() : std::nullopt;
  answerBuffer() = file.value_or("");
  return answerBuffer().c_str();
}
EMSCRIPTEN_KEEPALIVE int ah_prepare_next() { return theGame() && theGame()->prepareNext() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int ah_quit_asked() { return theGame() && theGame()->quitAsked() ? 1 : 0; }

}  // extern "C"
