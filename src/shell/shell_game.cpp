/*
 * Binds symbol names of the clip library to the classes that run them, builds the main clip and
 * lets the automation protocol look into it. start() and the hooks share main_, which is null
 * until start() has created the clip. The hooks read main_ at each call, so they may be fetched
 * before start(), but they capture this and must not outlive the game.
 */
#include "shell/shell_game.hpp"

#include "shell/confetti_fall.hpp"
#include "shell/dust_in_light.hpp"
#include "shell/escape_dawn.hpp"
#include "shell/games_panel.hpp"
#include "shell/house_card.hpp"
#include "shell/level_classes.hpp"
#include "shell/loc_label.hpp"
#include "shell/main_clip.hpp"
#include "shell/preloader.hpp"
#include "shell/services.hpp"
#include "shell/total_counter.hpp"

namespace shell {

void registerShellClasses(stage::Runtime& rt) {
  registerLabelClasses(rt);
  rt.registerClass("PreloaderClass", [] { return std::make_shared<PreloaderClass>(); });
  rt.registerClass("shell_games_panel", [] { return std::make_shared<GamesPanel>(); });
  rt.registerClass("shell_house_card", [] { return std::make_shared<HouseCard>(); });
  rt.registerClass("shell_escape_dawn", [] { return std::make_shared<EscapeDawn>(); });
  rt.registerClass("shell_confetti", [] { return std::make_shared<ConfettiFall>(); });
  for (const char* dust : {"shell_escape_dust1", "shell_escape_dust2", "shell_escape_dust3", "shell_escape_dust4"})
    rt.registerClass(dust, [] { return std::make_shared<DustInLight>(); });
  rt.registerClass("shell_total_counter", [] { return std::make_shared<TotalCounter>(); });
}

namespace {

class ShellGame : public stage::Game {
 public:
  // Copies the entries out of the list, so the game does not depend on how long the list itself
  // lives.
  ShellGame(engine::LevelList levels, ExtraClasses extra, std::optional<Settings> settings)
      : levels_(levels.begin(), levels.end()), extra_(std::move(extra)), settings_(std::move(settings)) {}

  // Binds the classes before rt.create makes the main clip, so that symbols built along with it
  // can already find theirs.
  void start(stage::Runtime& rt) override {
    registerShellClasses(rt);
    registerLevelClasses(rt, levels_);
    if (extra_) extra_(rt);
    Settings settings = settings_ ? *settings_ : builtInSettings();
    // Captured by value, because the factory stays registered after this local has gone.
    rt.registerClass(Mainclass::kSymbol, [settings] { return std::make_shared<Mainclass>(settings); });
    main_ = std::dynamic_pointer_cast<Mainclass>(rt.create(Mainclass::kSymbol));
    // When the symbol does not yield a Mainclass, nothing goes on the stage and the hooks answer
    // as they did before the start.
    if (!main_) return;
    main_->setName("main");
    rt.stage().root()->addChild(main_);
  }

  stage::AutomationHooks hooks() override {
    stage::AutomationHooks h;
    h.mainClip = [this]() -> std::shared_ptr<stage::Clip> { return main_; };
    h.roots["@shell"] = {.what = "shell",
                         .field = [this](std::string_view n) { return main_ ? main_->field(n) : std::nullopt; }};
    h.roots["@level"] = {
        .what = "level",
        .clip = [this]() -> std::shared_ptr<stage::Clip> { return main_ ? main_->bgClip() : nullptr; },
        .field = [this](std::string_view n) -> std::optional<std::string> {
          auto level = main_ ? main_->bgClip() : nullptr;
          // Without a running level there is no field to give, hint included, although the lantern
          // is looked up in the main clip and not in the level.
          if (!level) return std::nullopt;
          // What the level host's lantern points at in the running level.
          if (n == "hint")
            if (auto lantern = main_->find("hint_btn")) return lantern->field(n);
          return level->field(n);
        }};
    h.storeValue = [this](std::string_view key) -> std::optional<std::string> {
      if (!main_) return std::nullopt;
      auto v = main_->storedValue(key);
      return v ? std::optional(stage::formatStoreValue(*v)) : std::nullopt;
    };
    // Before the main clip exists a default record answers, so adverts reads 0 and banner false
    // instead of being unknown fields.
    h.platformField = [this](std::string_view n) { return serviceField(main_ ? main_->services() : ServiceRecord{}, n); };
    h.musicPlaying = [this] { return main_ && main_->musicLoops() > 0; };
    return h;
  }

  // Works from the level list alone, so it can be asked before start().
  std::vector<stage::AssetNeed> assetNeeds() const override {
    auto needs = shellAssetNeeds();
    for (auto& n : levelAssetNeeds(levels_)) needs.push_back(std::move(n));
    return needs;
  }

 private:
  std::vector<engine::LevelEntry> levels_;
  ExtraClasses extra_;
  std::optional<Settings> settings_;
  std::shared_ptr<Mainclass> main_;
};

}  // namespace

std::unique_ptr<stage::Game> makeShellGame(engine::LevelList levels, ExtraClasses extra,
                                           std::optional<Settings> settings) {
  return std::make_unique<ShellGame>(levels, std::move(extra), std::move(settings));
}

}  // namespace shell
