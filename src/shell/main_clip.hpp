#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/level_host.hpp"
#include "shell/games_panel.hpp"
#include "shell/house_adverts.hpp"
#include "shell/house_rating.hpp"
#include "shell/progress.hpp"
#include "shell/save_notice.hpp"
#include "shell/settings.hpp"
#include "stage/clip.hpp"
#include "stage/runtime.hpp"
#include "stage/store.hpp"

namespace shell {

// The main clip: its frames are the screens of the game (1 loading, 2
// pass-through, 3 menu, 4 level select, 5 level host, 6 escape, 7 score).
// It owns the player's progress, the level timers, the language of the
// interface and the advert stand-ins, and it is what a running level reaches
// as its host.
class Mainclass : public stage::Clip, public engine::LevelHost, public GamesPanelOwner {
 public:
  static constexpr const char* kSymbol = "Mainclass";
  static constexpr const char* kMusic = "bgSound.ogg";

  explicit Mainclass(Settings settings) : settings_(std::move(settings)) {}

  void init() override;
  std::optional<std::string> field(std::string_view name) const override;

  // ---- LevelHost
  stage::Clip& mainClip() override { return *this; }
  std::shared_ptr<stage::Clip> bgClip() const override { return bgClip_; }
  int lev() const override { return lev_; }
  void startLevelTimer(int level) override;
  void stopLevelTimer(int level) override;
  bool levelTimerRunning(int level) const override;
  int timeCount(int level) const override;
  void scoreFunc(int level) override;
  void incFunc() override;
  void interAdFun() override;
  void locText(int slot, const std::string& key) override;
  void showScreen(std::string_view label) override;
  void stopAllSound() override;

  // ---- GamesPanelOwner
  const std::array<GameLink, Settings::kMoreGames>& moreGames() const override { return settings_.moreGames; }

  // ---- screens and navigation
  void playfun();
  void nextfunction();
  void prevlevelfun();
  void levelSelected(int level);
  void startFunc();
  void optionsFunc();
  void closeOptionsPanel();
  void menuFunc();
  void optionsLevSel();
  void muteFunc();
  void nextfunc();
  void againfunc();
  void backfunc();
  void handleKeys(stage::Runtime::KeyEvent& e);
  void yesFunclose1();
  void noFunclose1();
  void onActivate();
  void onDeactivate();

  // ---- progress
  void timerFunc(int level);
  void totalScrCalculation();
  void final_refresh();
  const Progress& progress() const { return progress_; }

  // ---- language
  void getLanguage();
  void referstring();
  void startfunloc();
  void click_fun(stage::Clip& row);
  void loadcook();

  // ---- adverts and links
  void adShowFun();
  void adCallFun();
  void checkClickFun();
  void mainAdCallFun();
  void rateFun();
  void removeEventFun();
  void walkFun();
  void decorefun();
  HouseRatingPrompt* ratingPrompt() { return rating_.get(); }
  const ServiceRecord& services() const { return services_; }
  // The walkthrough link of level `level` in the chosen language, as it is opened.
  std::string walkthroughLink(int level) const;

  int musicLoops() const;
  // A value of the store "Ruzid", for the automation protocol.
  std::optional<stage::StoreValue> storedValue(std::string_view key) const;

 protected:
  void enteredFrame(int frame) override;

 private:
  // Frame entry scripts.
  void enterLoading();
  void enterMenu();
  void enterLevelSelect();
  void enterLevelHost();
  void enterEscape();
  void enterScore();
  // The totals' digits climb to them on the score screen.
  void countUpTotals();

  void startMusic();
  // The sounds of the shell's buttons and of a carousel page turning.
  void buttonSound();
  void pageSound();
  void hideShield();
  void showCarouselPage(int page);
  void setArrows(bool next, bool prev);
  void slideCarousel(double x);
  void readLanguage();
  void setUpAdverts();
  void listenToAdvertEvents();
  void resetAdvertState();
  void stopIdleAdverts();
  // Writes `text` into the text field a slot names, however deep the
  // label's own `txt` sits.
  static void setLabelText(stage::Clip& target, const std::string& text);

  Settings settings_;
  std::optional<stage::Store> store_;
  Progress progress_;
  std::array<stage::TimerId, kLevelCount + 1> tId_{};  // 1 to 5
  std::int64_t overallScore_ = 0;
  std::int64_t overallTime_ = 0;

  int lev_ = 0;
  std::shared_ptr<stage::Clip> bgClip_;
  bool selvar_ = false;
  bool levelScored_ = false;  // the running level has ended: its clock stays stopped
  std::array<bool, 4> hfj_{};  // 1 to 3
  bool pauseSoundVar_ = false;
  bool soundVar_ = false;

  int strloc_ = 1;
  std::optional<std::string> loc1_;
  std::optional<std::int64_t> loc2_;
  std::array<std::optional<std::string>, 19> slots_{};       // 1 to 18
  std::array<std::span<const std::byte>, 23> resources_{};  // 1 to 22

  bool adDisplay_ = false;
  bool adTimer_ = false;
  int adCnt_ = 0;
  stage::TimerId adId_;
  bool adCallVar_ = false;

  std::shared_ptr<stage::Clip> adLayer_;
  ServiceRecord services_;
  std::unique_ptr<HousePrimaryAdverts> primary_;
  std::unique_ptr<HouseSecondaryAdverts> secondary_;
  std::unique_ptr<HouseRatingPrompt> rating_;
  std::unique_ptr<SaveNotice> saveNotice_;
};

}  // namespace shell
