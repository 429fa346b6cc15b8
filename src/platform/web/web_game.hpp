#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/web/canvas_painter.hpp"
#include "platform/web/web_services.hpp"
#include "stage/automation.hpp"
#include "stage/game.hpp"
#include "stage/runtime.hpp"

namespace platform::web {

// The game in the page. Played, the page's frames move the clock; under
// test, only the protocol's `wait` does, as with --control.
class WebGame {
 public:
  WebGame(stage::Library library, stage::GameMaker make, std::uint64_t seed, bool test);

  // One animation frame of `ms` wall-clock milliseconds (played only).
  void frame(double ms);
  // Draws now; true while sharper pictures are still being prepared.
  bool draw();
  enum class PointerKind { Down = 0, Move = 1, Up = 2 };
  // `reach`: for a touch, how far around it (in stage units) a control
  // still takes it; nothing for a mouse.
  void pointer(PointerKind kind, stage::Point at, stage::Point reach = {});
  void backKey();
  void setActive(bool active);
  bool exited() const { return runtime_->exitRequested(); }
  // The one-time set-up of the next class that still has one, run now (in
  // the page's idle time, so that the tap that makes the class does not);
  // false once there is none left.
  bool prepareNext() { return runtime_->prepareNextClass(); }

  // One protocol line; the answer as `afterhours --control` gives it.
  std::string control(const std::string& line);
  // The file a `shot` just asked for, once.
  std::optional<std::string> takeShot();
  bool quitAsked() const { return quit_; }

 private:
  void updateCursor();

  std::unique_ptr<stage::Runtime> runtime_;
  PageSound sound_;
  PageLinks links_;
  std::unique_ptr<stage::Game> game_;
  std::unique_ptr<stage::Automation> automation_;
  CanvasPainter painter_;
  std::optional<std::string> shot_;
  std::uint64_t shown_ = 0;  // signature of the picture on the canvas
  bool busy_ = true;         // draw again: the page prepares pictures, or nothing is drawn yet
  bool deferred_ = false;    // the last frame left its drawing to this one
  bool hand_ = false;
  stage::Point touchShift_;  // where the press of this touch was moved to reach a control
  bool pointerSeen_ = false;  // no pointer yet: no cursor to choose (and no pictures to hit-test)
  bool quit_ = false;
};

}  // namespace platform::web
