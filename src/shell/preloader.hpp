#pragma once
#include "stage/clip.hpp"

namespace shell {

// The loading screen's counter: it follows the loaded share of the app one
// step per displayed frame, so the screen shows for at least 100 frames, and
// a second after reaching 100 it lets the main clip play on into the menu.
class PreloaderClass : public stage::Clip {
 public:
  int counter() const { return counter_; }
  bool done() const { return done_; }
  std::optional<std::string> field(std::string_view name) const override;

 protected:
  void enteredFrame(int frame) override;

 private:
  void count();

  int counter_ = 0;
  bool done_ = false;
};

}  // namespace shell
