#pragma once
#include <cstddef>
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
#include "engine/selection_glows.hpp"
#include "stage/clip.hpp"
#include "stage/clock.hpp"

namespace engine {

class LevelHost;
namespace view_stack {
class ViewStack;
}

// A level: rooms looked at by zooming, close-up panels of items, the paged
// inventory strip, pick-ups and use rules, and the completion sequence; or,
// where its design says so, views walked with back and next stacks, which
// its view stack runs. One class for every level; a LevelDesign tells them apart.
class Level : public stage::Clip {
 public:
  explicit Level(const LevelDesign& design);
  ~Level() override;

  // The view stack of a level walked as views; null for one of zoomed rooms.
  view_stack::ViewStack* views() const { return views_.get(); }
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
  // The completion itself: the banner, the score and the unlock.
  void complete();

  // ---- rooms and zoom
  // Any room of the design, by its place in the list (0: the main room).
  void zoomIn(std::size_t room, int area);
  void backFrom(std::size_t room);  // zoom out, or leave for the main room
  void zoomOutEnded(std::size_t room);
  bool zoomed(std::size_t room) const { return zoomOf(room).zoomed; }
  // The names the rooms' operations go by: the main room's, the side room's
  // and the third room's.
  void phitfun(int area) { zoomIn(0, area); }
  void pbackfun() { backFrom(0); }
  void pfun1() { zoomOutEnded(0); }
  void phitfunk(int area) { zoomIn(1, area); }
  void pbackfunk() { backFrom(1); }
  void pfunkk1() { zoomOutEnded(1); }
  void pbackfunk1() { backFrom(2); }
  // The design's scripted re-zoom of that number, from 1; in the main room only.
  void rezoom(int number);
  void pbackfunction1() { rezoom(1); }
  void pbackfunction12() { rezoom(2); }
  void pbackfunkctionk1();
  bool mainZoomed() const { return zoomed(0); }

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
  std::shared_ptr<stage::Clip> strip() const { return child(design_.strip.parent); }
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
  // What the zoom of one room is doing; the protocol's pzhbg1, pnumm, pcto
  // are the main room's, pzhbgk1, pknumm, smybackk, pctok the side room's.
  struct RoomZoom {
    int area = 0;       // the zoom area of the current or last zoom
    double factor = 0;  // its factor
    bool zoomed = false;
    stage::TimerId pending;  // the end of a zoom-in still to come
  };
  const RoomZoom& zoomOf(std::size_t room) const;

  int roomIndex() const;  // 0 main, 1 side, 2 third ...; -1 on the pass-through frame
  void enterRoom(std::size_t room);
  void wireZoomAreas(std::size_t room);
  void setAreasShown(const RoomDesign& room, bool shown);
  void zoomInEnded(std::size_t room, int area);
  void showZoomBlocker(bool shown);
  void zoomOnto(int area, double factor, double seconds);
  void zoomOut(std::function<void()> done);
  void zoomOutThen(const FollowUp& followUp);
  void showShellChild(std::string_view name, bool shown);
  void layoutStrip();
  void placeIcon(int id);
  void setArrow(std::string_view arrow, std::string_view blocker, bool enabled);
  void freeFixed(const FixedRemoval& removal);
  void showHiddenWhileZoomed(const RoomDesign& room);
  // The level's answer to the player by ear: effect `name` (pick-up, use, zoom, ...).
  void effect(const std::string& name);
  // Whether a zoom-out of `room` ends with the room held for the way out.
  bool heldAfterZoomOut(const RoomDesign& room) const;

  const LevelDesign& design_;
  LevelFlags flags_;
  std::unique_ptr<view_stack::ViewStack> views_;
  InventoryStrip strip_;
  std::vector<stage::Point> home_;  // slot home positions, by slot from 1

  bool gamestart_ = false;
  std::optional<double> sx_, sy_;
  std::vector<RoomZoom> zooms_;  // by room of the design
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
