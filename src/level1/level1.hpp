#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/level_flags.hpp"
#include "level1/inventory.hpp"
#include "level1/item_panels.hpp"
#include "stage/clip.hpp"

namespace engine {
class LevelHost;
}

namespace level1 {

struct ViewInfo;

// The first level: its two room views and fourteen close-ups are frames of
// this one clip. It keeps the progress flags, the strip, the navigation
// stacks and the controls; scene clips and puzzles reach it by walking up the
// display list (`levelOf`).
class Level1 : public stage::Clip {
 public:
  static constexpr double kHomePanelOpenX = 350.6, kHomePanelOpenY = 272.75;
  static constexpr double kHomePanelClosedX = 561, kHomePanelClosedY = 1600;
  static constexpr double kHomePanelSeconds = 0.7;
  static constexpr double kDoorDelayMs = 400;

  Level1();
  ~Level1() override;

  void init() override;
  std::optional<std::string> field(std::string_view name) const override;

  engine::LevelFlags& flags() { return flags_; }
  const engine::LevelFlags& flags() const { return flags_; }
  Inventory& inventory() { return inventory_; }
  const Inventory& inventory() const { return inventory_; }
  ItemPanels& panels() { return panels_; }

  // The shell hosting the level; null while the level is off its display list.
  engine::LevelHost* host() const;

  // Shows a view and runs its entry actions. Asked for the view already
  // shown, it only brings the view's pictures up to the flags.
  void showView(std::string_view label);
  std::string currentView() const { return currentLabel(); }
  const std::vector<std::string>& backArray() const { return backArray_; }
  const std::vector<std::string>& nextArray() const { return nextArray_; }

  // ---- asked by the level's clips and puzzles
  void askForAdvert();
  void setOptionsCover(bool shown);
  void stopAllSound();
  void hideBackButton();
  // The pick-up `thingN` was tapped.
  void addToInventory(stage::Clip& pickup);
  // The exit door has opened: the completion, the score and the unlock, once.
  void completeLevel();
  void tweeningFunc();
  void finalDoorFn();

  // ---- the level's own controls
  void nextFunc();
  void backFunc();
  void gotoZsFunc(std::string_view room, int hotspot);
  void starFishHitFunc();
  void gotoDoorZsFunc();
  void homeFunc();
  void yesFunc();
  void noFunc();
  void pauseFunc();
  void resumeFunc();

  void startFunc();
  void btnAppearanceFunc(std::string_view label);
  void refreshFunc();

 private:
  void enterView(const ViewInfo& view);
  void enterRoom1();
  void enterRoom2();
  void enterCloseUp(const ViewInfo& view);
  void wireButton(std::string_view path, std::string key, std::function<void()> handler);
  void wireRoomHotspots(std::string_view room);

  engine::LevelFlags flags_;
  Inventory inventory_{*this};
  ItemPanels panels_{*this};
  std::vector<std::string> backArray_;
  std::vector<std::string> nextArray_;
  bool completed_ = false;
};

}  // namespace level1
