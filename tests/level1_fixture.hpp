#pragma once
// Level 1 on a stand-in shell: the real clip library and art, the level's
// classes, and a shell that records what the level asks of it. Taps go
// through the automation protocol, so they hit-test as a player's would.
#include <memory>
#include <string>
#include <vector>

#include "engine/level_host.hpp"
#include "engine/view_stack_level.hpp"
#include "levels/level1.hpp"
#include "recording_host.hpp"
#include "stage/automation.hpp"
#include "stage/runtime.hpp"

namespace level1_testing {

using StubShell = testing_support::RecordingHost;

inline std::shared_ptr<stage::Clip> plainChild(stage::Runtime& rt, stage::Clip& parent, const std::string& name) {
  auto c = std::make_shared<stage::Clip>();
  c->attach(rt, nullptr);
  c->setName(name);
  parent.addChild(c);
  return c;
}

// The game's clip library, read once for all tests of the level: reading
// every picture is the slow part of making a level.
inline const stage::Library& gameLibrary() {
  static const stage::Library library = [] {
    std::filesystem::path assets(AFTERHOURS_TEST_ASSETS);
    return stage::Library::load(assets / "clips", assets / "art");
  }();
  return library;
}

// The shell's host screen with level 1 added to it, as the shell does, and
// time moved on until the level shows its first room view.
struct Level1Game {
  explicit Level1Game(const stage::Library& library = gameLibrary()) {
    stage::RuntimeOptions o;
    o.headless = true;
    rt = std::make_unique<stage::Runtime>(o, library);
    levels::registerLevel1(*rt);
    shell = std::make_shared<StubShell>();
    shell->levelNumber = 1;
    shell->attach(*rt, nullptr);
    shell->setName("main");
    rt->stage().root()->addChild(shell);
    auto cont = plainChild(*rt, *shell, "cont_mc");
    plainChild(*rt, *shell, "options");
    plainChild(*rt, *shell, "ophide");
    level = std::dynamic_pointer_cast<engine::Level>(rt->create("level1"));
    level->setName("bgClip");
    shell->level = level;
    cont->addChild(level);
    stage::AutomationHooks hooks;
    hooks.mainClip = [s = shell] { return std::static_pointer_cast<stage::Clip>(s); };
    hooks.roots["@level"] = {
        .what = "level",
        .clip = [s = shell]() -> stage::ClipPtr { return s->level; },
        .field = [s = shell](std::string_view n) { return s->level ? s->level->field(n) : std::nullopt; }};
    automation = std::make_unique<stage::Automation>(*rt, hooks);
    rt->advance(50);
  }

  // Runs protocol lines; the first failure is returned, "" when all pass.
  std::string run(const std::vector<std::string>& lines) {
    for (auto& l : lines) {
      auto a = automation->execute(l);
      if (!a.ok) return l + ": " + a.text;
    }
    return {};
  }
  std::string get(const std::string& target) {
    auto a = automation->execute("get " + target);
    return a.ok ? a.text : "err " + a.text;
  }
  bool tap(const std::string& path) { return automation->execute("tap " + path).ok; }
  std::string field(const std::string& name) { return level->field(name).value_or("unknown"); }
  bool flag(const std::string& name) { return level->flags().isSet(name); }
  void wait(double ms) { rt->advance(ms); }
  // An item taken as if from its container.
  void hold(int item) {
    level->flags().set("temp" + std::to_string(item));
    views().inventory().place(item);
  }
  void set(const std::string& flag) { level->flags().set(flag); }
  engine::view_stack::ViewStack& views() { return *level->views(); }
  std::string view() const { return level->currentLabel(); }
  int frameOf(const std::string& path) { return level->at(path)->currentFrame(); }

  std::unique_ptr<stage::Runtime> rt;
  std::shared_ptr<StubShell> shell;
  std::shared_ptr<engine::Level> level;
  std::unique_ptr<stage::Automation> automation;
};

}  // namespace level1_testing
