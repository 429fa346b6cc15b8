#pragma once
#include <vector>

#include "platform/monkey/coverage.hpp"
#include "platform/monkey/landmarks.hpp"
#include "platform/monkey/scene.hpp"

namespace platform::monkey {

// Turns what the screen shows after each step into coverage facts.
class Observer {
 public:
  Observer(Coverage& coverage, const Landmarks& landmarks) : coverage_(coverage), landmarks_(landmarks) {}

  void look(HeadlessGame& game, const View& view, const std::vector<Pressable>& shown);
  // A press about to land on `hit`: every clip it bubbles through that
  // answers presses counts as pressed.
  void pressing(const View& view, const stage::Clip* hit);
  // A new run of the game starts its records from nothing.
  void restarted() { interstitials_ = 0; }

 private:
  // The close-up being looked at, named after its room: "zs4" where close-ups
  // are frames of the level, "bg1/4" where the level zooms into area 4 of
  // room bg1. Empty while none has been seen in this visit of the level.
  std::string zoomArea(HeadlessGame& game, const View& view, const std::string& label);
  bool isCloseUp(const stage::Clip& c) const;
  bool exitBannerShows(const stage::Clip& level) const;

  Coverage& coverage_;
  const Landmarks& landmarks_;
  int interstitials_ = 0;
  std::weak_ptr<stage::Clip> level_;  // the level of the last look, to tell a new visit
  std::string mainArea_, sideArea_, place_;
};

}  // namespace platform::monkey
