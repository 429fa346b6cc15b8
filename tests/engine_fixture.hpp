#pragma once
// Levels of 2 to 5 on a stand-in shell that records what the level asks of
// it. Taps go through the automation protocol, so they hit-test as a
// player's would. `smallLevel` is a level of a few clips on the test art,
// made to show the engine's behaviour; level 2 runs on the game's library.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/level.hpp"
#include "engine/level_host.hpp"
#include "engine/registry.hpp"
#include "recording_host.hpp"
#include "stage/automation.hpp"
#include "stage/runtime.hpp"

namespace engine_testing {

using StubHost = testing_support::RecordingHost;

// The game's clip library, read once for all tests: reading every picture is
// the slow part of making a level.
inline const stage::Library& gameLibrary() {
  static const stage::Library library = [] {
    std::filesystem::path assets(AFTERHOURS_TEST_ASSETS);
    return stage::Library::load(assets / "clips", assets / "art");
  }();
  return library;
}

// ---------------------------------------------------------------- the small level
//
// Main room "bg1": zoom areas 1 (x 2, hides `diss`, frames the gong and the
// sequence), 2 (x 4, frames the holder and the lock) and 3 (x 3, leads to
// "bg2"); the side room has one area (x 5). Eight items; items 1 and 2 have
// panels, panel 1 is a container of item 3. Scene clips of the main room:
//   holder  click zs1: pan1, frame 2 with pick-up thing5; target of the re-zoom
//   lock    hotspot hitstobj1; frame 2 once use1
//   gong    three clicks on zs1 set pan2
//   seq     s1, s1, s2 sets pan3 at once and shows frame 2 300 ms later
//   spare   pick-ups thing1, thing2, thing4, thing6, thing7, thing8
// Use rules: item 5 on hotspot 1 in "bg1" once item 2 is examined (its icon's
// obj2 on frame 2); items 6 or 7 on hotspot 4 (in panel 2), also removing item 8.
std::string smallClips();
const engine::LevelDesign& smallDesign();
const engine::LevelDesign& smallDesignLastLevel();  // the same as level 5: no unlock, escape screen
void registerSmallLevel(stage::Runtime& rt);

struct LevelGame {
  // `symbol` is made with the classes `registerClasses` binds.
  LevelGame(const stage::Library& library, void (*registerClasses)(stage::Runtime&), const std::string& symbol,
            std::uint64_t seed = 1) {
    stage::RuntimeOptions o;
    o.headless = true;
    o.seed = seed;
    rt = std::make_unique<stage::Runtime>(o, library);
    registerClasses(*rt);
    host = std::make_shared<StubHost>();
    host->attach(*rt, nullptr);
    host->setName("main");
    rt->stage().root()->addChild(host);
    auto cont = plainChild("cont_mc");
    plainChild("options");
    plainChild("ophide")->show();
    level = std::dynamic_pointer_cast<engine::Level>(rt->create(symbol));
    level->setName("bgClip");
    host->level = level;
    cont->addChild(level);
    stage::AutomationHooks hooks;
    hooks.mainClip = [h = host] { return std::static_pointer_cast<stage::Clip>(h); };
    hooks.roots["@level"] = {
        .what = "level",
        .clip = [h = host]() -> stage::ClipPtr { return h->level; },
        .field = [h = host](std::string_view n) { return h->level ? h->level->field(n) : std::nullopt; }};
    automation = std::make_unique<stage::Automation>(*rt, hooks);
    // The pass-through frame, the main room and its set-up.
    rt->advance(50);
  }

  std::shared_ptr<stage::Clip> plainChild(const std::string& name) {
    auto c = std::make_shared<stage::Clip>();
    c->attach(*rt, nullptr);
    c->setName(name);
    host->addChild(c);
    return c;
  }

  // Runs protocol lines; returns the first failure, "" when all pass.
  std::string run(const std::vector<std::string>& lines) {
    for (const auto& l : lines) {
      auto a = automation->execute(l);
      if (!a.ok) return l + ": " + a.text;
    }
    return {};
  }
  bool tap(const std::string& path) { return automation->execute("tap " + path).ok; }
  std::string tapError(const std::string& path) { return automation->execute("tap " + path).text; }
  std::string get(const std::string& target) {
    auto a = automation->execute("get " + target);
    return a.ok ? a.text : "err " + a.text;
  }
  std::string field(const std::string& name) const { return level->field(name).value_or("unknown"); }
  bool flag(const std::string& name) const { return level->flags().isSet(name); }
  void wait(double ms) { rt->advance(ms); }
  std::shared_ptr<stage::Clip> at(const std::string& path) { return level->find(path); }
  int frameOf(const std::string& path) {
    auto c = at(path);
    return c ? c->currentFrame() : 0;
  }
  // Puts items into the strip as if they had been picked up, in this order.
  void take(std::initializer_list<int> items) {
    for (int id : items) {
      level->flags().set("th" + std::to_string(id));
      level->addstorage(id);
      level->move_inv();
    }
  }
  int slotOf(int item) const { return level->inventory().holds(item) ? level->inventory().refid(item) : 0; }

  std::unique_ptr<stage::Runtime> rt;
  std::shared_ptr<StubHost> host;
  std::shared_ptr<engine::Level> level;
  std::unique_ptr<stage::Automation> automation;
};

// A library of clips written in a test, on the test art.
inline stage::Library libraryOf(const std::string& clips, const std::string& fileName) {
  stage::Library lib;
  lib.parse(clips, fileName, std::filesystem::path(AFTERHOURS_TEST_DATA) / "stage");
  lib.link();
  return lib;
}

inline stage::Library smallLibrary() { return libraryOf(smallClips(), "small.clips"); }

struct SmallGame : LevelGame {
  explicit SmallGame(std::uint64_t seed = 1) : LevelGame(library(), registerSmallLevel, "small_level", seed) {}
  static const stage::Library& library() {
    static const stage::Library lib = smallLibrary();
    return lib;
  }
};

}  // namespace engine_testing
