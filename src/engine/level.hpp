#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content.hpp"
#include "engine/inventory_strip.hpp"
#include "engine/level_design.hpp"
#include "engine/level_flags.hpp"
#include "stage/clip.hpp"
#include "stage/clock.hpp"

namespace engine {

class LevelHost;

// Glows of the selection: on the selected icon and on the slot under it.
// Puzzle pieces use the icon's.
inline const stage::Glow kIconGlow{{255, 255, 255, 255}, 1.0, 5, 5, 4, 4, false, false};
inline const stage::Glow kSlotGlow{{255, 255, 255, 255}, 1.0, 7, 7, 5, 5, false, false};

// A level of 2 to 5: rooms looked at by zooming, close-up panels of items,
// the paged inventory strip, pick-ups and use rules, and the completion
// sequence. One class for all four levels; a LevelDesign tells them apart.
class Level : public stage::Clip {
 public:
  explicit Level(const LevelDesign& design);

  const LevelDesign& design() const { return design_; }
  LevelFlags& flags() { return flags_; }
  const LevelFlags& flags() const { return flags_; }
  const InventoryStrip& inventory() const { return strip_; }

  // ---- lifecycle
  void init() override;
  void startGame();
  void tweeningFunc();
  void finalTweeingFn33();
  void finish2ndLevel();
  // The exit clip's end frame: the options button goes, and 400 ms later the
  // completion sequence, the score and (levels 2 to 4) the unlock follow.
  void reachExit();

  // ---- rooms and zoom
  void phitfun(int area);
  void pbackfun();
  void pfun1();
  void phitfunk(int area);
  void pbackfunk();
  void pfunkk1();
  void pbackfunk1();
  void pbackfunction1();
  void pbackfunction12();
  void pbackfunkctionk1();
  bool mainZoomed() const { return mainZoomed_; }

  // ---- close-up panels
  void openPanel(int n);
  void closePanel(int n);
  int openPanelNumber() const { return openPanel_; }

  // ---- inventory strip
  void addstorage(int id);
  void move_inv();
  void movenext_inv();
  void moveprev_inv();
  void checkout();
  void fillnull();
  void freeobject();
  void freefun1() { freeFixed(design_.freeFun1); }
  void freefun2() { freeFixed(design_.freeFun2); }
  // The three steps by which any item leaves the strip.
  void removeFromStrip(int id);

  // ---- pick-up and use
  void addstoragefunction(stage::Clip& pickup);
  void selectfun(int id);
  void hitobject(int hotspot);
  void stobjfixed();
  int selected() const { return dummy_; }  // 0: nothing selected
  int lastTapped() const { return num_; }

  // ---- for content: clips, conditions and steps
  std::shared_ptr<stage::Clip> room() const { return child("baseImage"); }
  // The room that content steps address: the one shown now, or, while a
  // delayed step runs, the one shown when it was asked for (null once left).
  std::shared_ptr<stage::Clip> stepRoom() const;
  std::shared_ptr<stage::Clip> strip() const { return child("storagedevice"); }
  std::shared_ptr<stage::Clip> icon(int id) const;
  std::shared_ptr<stage::Clip> slotClip(int slot) const;
  std::string roomLabel() const { return currentLabel(); }
  std::shared_ptr<stage::Clip> resolve(const ClipRef& ref, stage::Clip* self) const;
  bool holds(const Conditions& conditions, stage::Clip* self) const;
  bool holds(const Condition& condition, stage::Clip* self) const;
  void run(const Actions& actions, stage::Clip* self);
  void run(const Action& action, stage::Clip* self);
  void showBlocker(bool shown);
  void askInterstitial();
  LevelHost* host() const;
  // A one-shot timer that does nothing once the level is gone.
  stage::TimerId later(double ms, std::function<void()> fn);

  std::optional<std::string> field(std::string_view name) const override;

 private:
  int roomIndex() const;  // 0 main, 1 side, 2 third; -1 on the pass-through frame
  void enterMainRoom();
  void enterSideRoom();
  void enterThirdRoom();
  void wireZoomAreas(const RoomDesign& room, bool side);
  void setAreasShown(const RoomDesign& room, bool shown);
  void zoomOnto(int area, double factor, double seconds);
  void zoomOut(std::function<void()> done);
  void rezoom(const FollowUp& followUp);
  void showShellChild(std::string_view name, bool shown);
  void layoutStrip();
  void placeIcon(int id);
  void setArrow(std::string_view arrow, std::string_view blocker, bool enabled);
  void freeFixed(const FixedRemoval& removal);
  void showDiss();
  // The level's answer to the player by ear: effect `name` (pick-up, use, zoom, ...).
  void effect(const std::string& name);
  // Whether a zoom-out of `room` ends with the room held for the way out.
  bool heldAfterZoomOut(const RoomDesign& room) const;

  const LevelDesign& design_;
  LevelFlags flags_;
  InventoryStrip strip_;
  std::vector<stage::Point> home_;  // slot home positions, by slot from 1

  bool gamestart_ = false;
  std::optional<double> sx_, sy_;
  bool mainZoomed_ = false;
  int pzhbg1_ = 0;
  double pnumm_ = 0;
  stage::TimerId pcto_;
  int pzhbgk1_ = 0;
  double pknumm_ = 0;
  bool smybackk_ = false;
  stage::TimerId pctok_;
  bool panelvar1_ = false;
  int openPanel_ = 0;
  int dummy_ = 0;
  int num_ = 0;
  bool exitReached_ = false;
  // Set while a delayed step runs: the room it was asked for in.
  std::optional<std::weak_ptr<stage::Clip>> stepRoom_;
};

// The level a clip belongs to, found by walking up from it; null when the
// clip is not (or no longer) inside a level.
Level* levelOf(const stage::Clip& c);

}  // namespace engine
