/*
 * Runs a three-frame demo clip that waits on each frame until its next button is clicked. Frame 2
 * moves the crate and plays the door, which stops itself on frame 30; frame 3 poses the door and
 * star and starts a half-second counter. The game registers both clip classes before creating the
 * main clip, then shares that clip with the automation hooks through main_.
 */
#include "demo/demo_game.hpp"

#include <string>

namespace demo {
namespace {

class DemoMain : public stage::Clip {
 public:
  void init() override {
    addFrameScript(1, [this] { wire(); });
    addFrameScript(2, [this] {
      wire();
      runtime().tweens().to(at("crate"), 1.0, {.x = 520.0});
      at("door")->gotoAndPlay(1);
    });
    addFrameScript(3, [this] {
      wire();
      at("door")->gotoAndStop(30);
      at("star")->gotoAndStop(2);
      at("star")->setGlow(stage::Glow{{255, 255, 255, 255}, 1.0, 12, 12, 2, 2, false, false});
      ticks_ = 0;
      // Without this, entering frame 3 again would leave two intervals raising ticks_ at once.
      runtime().clock().cancel(timer_);
      timer_ = runtime().clock().setInterval(500, [this] {
        // The interval outlasts the frame, so ticks on other frames are ignored.
        if (currentFrame() != 3) return;
        at("counter")->setText(std::to_string(++ticks_));
      });
    });
  }

  std::optional<std::string> field(std::string_view name) const override {
    if (name == "ticks") return std::to_string(ticks_);
    return std::nullopt;
  }

 private:
  void wire() {
    stop();
    auto next = at("next_btn");
    next->setHandCursor(true);
    next->setMouseChildren(false);
    next->on(stage::EventType::Click, "next", [this](stage::PointerEvent&) {
      // Wraps round: with three frames, 1 gives 2 and 3 gives 1.
      gotoAndStop(currentFrame() % totalFrames() + 1);
    });
  }
  int ticks_ = 0;
  stage::TimerId timer_;
};

class DemoDoor : public stage::Clip {
 public:
  void init() override {
    addFrameScript(30, [this] { stop(); });
  }
};

class DemoGame : public stage::Game {
 public:
  void start(stage::Runtime& rt) override {
    rt.registerClass("demo_main", [] { return std::make_shared<DemoMain>(); });
    rt.registerClass("demo_door", [] { return std::make_shared<DemoDoor>(); });
    main_ = rt.create("demo_main");
    if (main_) {
      main_->setName("demo");
      rt.stage().root()->addChild(main_);
    }
  }

  stage::AutomationHooks hooks() override {
    stage::AutomationHooks h;
    h.mainClip = [this] { return main_; };
    // Before start() has made the clip, a field reads as nullopt.
    h.roots["@shell"] = {.what = "shell",
                         .field = [this](std::string_view n) { return main_ ? main_->field(n) : std::nullopt; }};
    return h;
  }

  std::vector<stage::AssetNeed> assetNeeds() const override {
    return {{"demo_main", "next_btn", ""}, {"demo_main", "crate", "2"}, {"demo_main", "door", "30"},
            {"demo_main", "star", "2"},   {"demo_main", "counter", ""}, {"demo_main", "", "third"}};
  }

 private:
  std::shared_ptr<stage::Clip> main_;
};

}  // namespace

std::unique_ptr<stage::Game> makeDemoGame() { return std::make_unique<DemoGame>(); }

}  // namespace demo
