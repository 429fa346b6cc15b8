#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/level.hpp"
#include "engine/level_flags.hpp"
#include "engine/view_stack_design.hpp"
#include "engine/view_stack_inventory.hpp"
#include "engine/view_stack_panels.hpp"
#include "stage/clip.hpp"

namespace engine::view_stack {

// The level's flags: those its design names and the form's own.
engine::FlagNames withOwnFlags(engine::FlagNames names);

// How a level whose room views and close-ups are frames of its clip is
// walked: with a stack of back steps and one of next steps; its design says
// what each view shows and does. It keeps the strip, the navigation stacks
// and the controls, and uses the level's flags; scene clips and puzzles reach
// it through their level (`viewStackOf`).
class ViewStack {
 public:
  static constexpr double kHomePanelOpenX = 350.6, kHomePanelOpenY = 272.75;
  static constexpr double kHomePanelClosedX = 561, kHomePanelClosedY = 1600;
  static constexpr double kHomePanelSeconds = 0.7;

  ViewStack(engine::Level& level, const engine::view_stack::Design& design);
  ~ViewStack();
  ViewStack(const ViewStack&) = delete;
  ViewStack& operator=(const ViewStack&) = delete;

  // The level's frame scripts, from its construction on.
  void init();
  // The level's fields that the view stack answers for.
  std::optional<std::string> field(std::string_view name) const;

  const engine::view_stack::Design& design() const { return design_; }
  const Controls& controls() const { return design_.controls; }
  engine::LevelFlags& flags();
  const engine::LevelFlags& flags() const;
  // The level's clip, and its children by path.
  engine::Level& clip() const { return level_; }
  stage::ClipPtr at(std::string_view path) const;
  stage::ClipPtr find(std::string_view path) const;
  Inventory& inventory() { return inventory_; }
  const Inventory& inventory() const { return inventory_; }
  ItemPanels& panels() { return panels_; }

  // The shell hosting the level; null while the level is off its display list.
  engine::LevelHost* host() const;

  // Shows a view and runs its entry actions. Asked for the view already
  // shown, it only brings the view's pictures up to the flags.
  void showView(std::string_view label);
  std::string currentView() const;
  const std::vector<std::string>& backArray() const { return backArray_; }
  const std::vector<std::string>& nextArray() const { return nextArray_; }

  // ---- asked by the level's clips and puzzles
  void askForAdvert();
  void setOptionsCover(bool shown);
  // The shell's options button, gone once the exit door opens.
  void hideOptions();
  void stopAllSound();
  void hideBackButton();
  // The pick-up `thingN` was tapped.
  void addToInventory(stage::Clip& pickup);
  // The exit door has opened: the completion, the score and the unlock, once.
  void completeLevel();
  // A delayed opening of the design, due now if its view is still shown.
  void openLater(const engine::view_stack::DelayedOpening& opening);

  // ---- the level's own controls
  void nextFunc();
  void backFunc();
  void gotoZsFunc(std::string_view room, int hotspot);
  // A view button: from a close-up to a closer look.
  void goDeeper(std::string_view view);
  void homeFunc();
  void yesFunc();
  void noFunc();
  void pauseFunc();
  void resumeFunc();

  void startFunc();
  void btnAppearanceFunc(std::string_view label);
  void refreshFunc();

 private:
  void enterView(const engine::view_stack::ViewInfo& view);
  void enterRoom(const engine::view_stack::RoomView& room);
  void enterCloseUp(const engine::view_stack::ViewInfo& view);
  void wireButton(std::string_view path, std::string key, std::function<void()> handler);
  void wireRoomHotspots(std::string_view room);

  engine::Level& level_;
  const engine::view_stack::Design& design_;
  Inventory inventory_;
  ItemPanels panels_{*this};
  std::vector<std::string> backArray_;
  std::vector<std::string> nextArray_;
  bool completed_ = false;
};

}  // namespace engine::view_stack
