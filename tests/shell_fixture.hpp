#pragma once
// The shell played on the headless game with stand-in levels whose
// completion a test drives as a level's exit would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "levels/level_list.hpp"
#include "platform/headless.hpp"
#include "shell/languages.hpp"
#include "shell/main_clip.hpp"
#include "shell/preloader.hpp"
#include "shell/progress.hpp"
#include "shell/shell_game.hpp"
#include "stage/resources.hpp"

namespace shell_testing {

inline const std::filesystem::path kAssets = AFTERHOURS_TEST_ASSETS;

// Starts its timer on the shell as a level does, and shows a level-complete
// caption like the real levels; the rest is up to the test.
class StandInLevel : public stage::Clip {
 public:
  explicit StandInLevel(int number) : number_(number) {}
  void init() override {
    auto caption = std::make_shared<stage::Clip>();
    caption->setName("levelCompleted");
    auto field = std::make_shared<stage::Clip>();
    field->setName("txt");
    field->setContent(stage::TextContent{});
    caption->addChild(field);
    addChild(caption);
    // A button a level nests in its own clips, that leaves the level and
    // then still uses the level, as level handlers do.
    auto door = runtime().create("shell_container");
    door->setName("door");
    door->setPosition(300, 200);
    auto leave = runtime().create("shell_close_button");
    leave->setName("leave_btn");
    leave->on(stage::EventType::Press, "leave", [this](stage::PointerEvent&) {
      if (auto* host = engine::hostOf(*this)) host->showScreen("levelpage");
      ++leftBy_;
    });
    door->addChild(leave);
    addChild(door);
    addFrameScript(1, [this] {
      runtime().clock().setTimeout(0, [weak = weak_from_this(), n = number_] {
        if (auto self = weak.lock())
          if (auto* host = engine::hostOf(*self)) host->startLevelTimer(n);
      });
    });
  }

 private:
  int number_;
  int leftBy_ = 0;
};

inline void registerStandIns(stage::Runtime& rt) {
  for (int n = 1; n <= 5; ++n)
    rt.registerClass("level" + std::to_string(n), [n] { return std::make_shared<StandInLevel>(n); });
}

inline std::unique_ptr<stage::Game> makeTestGame() { return shell::makeShellGame(levels::allLevels(), registerStandIns); }

inline std::unique_ptr<stage::Game> makeQuietGame() {
  shell::Settings settings = shell::builtInSettings();
  settings.adverts = false;
  return shell::makeShellGame(levels::allLevels(), registerStandIns, settings);
}

// The shell's own symbols only: the stand-ins must not pick up the symbols
// of the real levels, which share their class names.
inline stage::Library library() {
  std::ifstream in(kAssets / "clips" / "shell.clips");
  if (!in) throw std::runtime_error("no shell.clips");
  std::stringstream text;
  text << in.rdbuf();
  stage::Library lib;
  lib.parse(text.str(), "clips/shell.clips", kAssets / "art");
  lib.link();
  return lib;
}

inline std::string resource(std::string_view name) {
  auto bytes = stage::findResource(stage::embeddedResources(), name);
  return bytes ? stage::decodeUtf8(*bytes) : std::string();
}

// The caption of `key` in language `index`, straight from its resource.
inline std::string caption(int index, const std::string& key) {
  return shell::captionFor(resource(shell::languageAt(index)->resource), resource("loc/en.txt"), key);
}

class GameRun {
 public:
  GameRun(const std::filesystem::path& data, stage::GameMaker make = makeTestGame,
          std::shared_ptr<stage::StoreFiles> files = nullptr)
      : game_(platform::LaunchOptions{kAssets, data, 1, std::move(files)}, library(), make) {}

  std::string get(const std::string& what) {
    auto a = game_.automation().execute("get " + what);
    if (!a.ok) ADD_FAILURE() << "get " << what << ": " << a.text;
    return a.text;
  }
  double number(const std::string& what) { return std::stod(get(what)); }
  bool flag(const std::string& what) { return get(what) == "true"; }
  void run(const std::string& line) {
    auto a = game_.automation().execute(line);
    if (!a.ok) ADD_FAILURE() << line << ": " << a.text;
  }
  bool hittable(const std::string& path) { return game_.automation().execute("hittable " + path).text == "true"; }
  void wait(double ms) { rt().advance(ms); }
  stage::Runtime& rt() { return game_.runtime(); }
  shell::Mainclass& shell() {
    auto main = std::dynamic_pointer_cast<shell::Mainclass>(rt().stage().root()->child("main"));
    if (!main) throw std::runtime_error("no main clip");
    return *main;
  }
  std::string screen() { return get("@screen"); }

  void toMenu() {
    wait(5000);
    ASSERT_EQ(screen(), "playPage");
  }
  // From the menu or the level select screen into level `n`, its timer started.
  void enterLevel(int n) {
    if (screen() == "1") toMenu();
    if (screen() == "playPage") run("tap play_btn");
    ASSERT_EQ(screen(), "levelpage");
    shell().levelSelected(n);
    wait(20);
    ASSERT_EQ(get("@shell.bgClip"), "bgClip");
  }
  // What a level's exit does once its last step is reached.
  void finishLevel(int n) {
    auto& host = shell();
    host.scoreFunc(n);
    if (n < 5) host.incFunc();
    host.showScreen(n < 5 ? "levelpage" : "escapepage");
    wait(20);
  }
  std::string answer(const std::string& line) { return game_.automation().execute(line).text; }
  void closeAdvert() {
    if (flag("adverts/advert.visible")) run("tap adverts/advert/close_btn");
  }
  // Opens the options panel, closes the advert it brings and lets it slide in.
  void openOptions() {
    run("tap options");
    closeAdvert();
    wait(600);
  }
  void reachEscape() {
    enterLevel(4);
    wait(3000);
    finishLevel(4);
    enterLevel(5);
    wait(2000);
    finishLevel(5);
    ASSERT_EQ(screen(), "escapepage");
  }

 private:
  platform::HeadlessGame game_;
};

}  // namespace shell_testing
