#pragma once
#include <array>
#include <string>

#include "shell/settings.hpp"
#include "stage/clip.hpp"
#include "stage/clock.hpp"

namespace shell {

// What the more-games panel needs from the clip that holds it.
class GamesPanelOwner {
 public:
  virtual ~GamesPanelOwner() = default;
  virtual const std::array<GameLink, Settings::kMoreGames>& moreGames() const = 0;
};

// The more-games panel `gamesPanel_mc`: a list `clip_mc` of links
// `link1`..`link17` that scrolls in steps of 162 units under two pulsing
// arrows, and a close button that sends the panel off screen.
class GamesPanel : public stage::Clip {
 public:
  static constexpr double kStep = 162;
  static constexpr double kOpenY = 364;
  static constexpr double kClosedY = 1500;

  void init() override;
  bool movePanVar() const { return movePanVar_; }
  std::optional<std::string> field(std::string_view name) const override;

  void upPressed();
  void downPressed();
  void open();
  void close();

 private:
  void setUp();
  void step(double dy);
  // Without a mask, the list shows only the tiles that lie inside the window.
  void showTilesInWindow();

  bool movePanVar_ = false;
  std::array<GameLink, Settings::kMoreGames + 1> linkArray_{};  // 1 to 17
  stage::TimerId follow_;
};

}  // namespace shell
