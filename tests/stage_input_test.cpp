/*
 * Drives the stage with pointer positions and the back key and checks which clip answers. Clicks
 * and presses go in through the stage, which finds the clip under the point and calls the handlers
 * on it and then on its ancestors up to the root. Most tests build a small scene whose three clips
 * write their events to a shared log.
 */
#include <gtest/gtest.h>

#include "stage_fixture.hpp"

using testing_support::runtimeWith;

namespace {

// Two overlapping squares: `below` at 0,0 and `above` at 50,50, both 100 wide;
// `ring` has a hole in its middle.
const char* kClips = R"(
symbol box
  graphic square.svg
end
symbol ringed
  graphic ring.svg
end
symbol scene
  clip below box x=0 y=0
  clip above box x=50 y=50
  clip ring ringed x=300 y=0
end
)";

// The handlers capture `this`, so a Scene must stay where it was built and must not be copied or
// moved.
struct Scene {
  std::unique_ptr<stage::Runtime> rt = runtimeWith(kClips);
  stage::ClipPtr scene;
  std::vector<std::string> log;
  Scene() {
    scene = rt->create("scene");
    // The row that turns off mouse children expects this name back from the hit test.
    scene->setName("scene");
    rt->stage().root()->addChild(scene);
    for (auto name : {"below", "above", "ring"}) {
      auto c = scene->child(name);
      for (auto t : {stage::EventType::Press, stage::EventType::Click})
        c->on(t, "log", [this, name, t](stage::PointerEvent&) {
          log.push_back(std::string(name) + (t == stage::EventType::Press ? ":press" : ":click"));
        });
    }
  }
  std::string hitName(double x, double y) {
    auto h = rt->stage().hitTest({x, y});
    return h ? h->name() : "none";
  }
};

}  // namespace

TEST(HitTest, PicksTheTopmostAndHonoursVisibilityAlphaAndFlags) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> setup;
    double x, y;
    const char* expected;
  };
  // `below` covers 0 to 100 and `above` 50 to 150, so 75,75 lies in both and 20,20 in one. The
  // ring starts at 300, which puts 350 in its hole and 310 on its rim.
  const Case cases[] = {
      {"topmost wins where they overlap", [](Scene&) {}, 75, 75, "above"},
      {"only the lower one there", [](Scene&) {}, 20, 20, "below"},
      {"alpha 0 still catches", [](Scene& s) { s.scene->child("above")->setAlpha(0); }, 75, 75, "above"},
      {"hidden does not", [](Scene& s) { s.scene->child("above")->hide(); }, 75, 75, "below"},
      {"not tappable lets it through", [](Scene& s) { s.scene->child("above")->setMouseEnabled(false); }, 75, 75, "below"},
      {"children hidden from the pointer answer as their parent",
       [](Scene& s) { s.scene->setMouseChildren(false); }, 75, 75, "scene"},
      {"a hole in a picture is not the picture", [](Scene&) {}, 350, 50, "none"},
      {"the picture around the hole is", [](Scene&) {}, 310, 50, "ring"},
      {"nothing there", [](Scene&) {}, 900, 600, "none"},
  };
  for (auto& c : cases) {
    // A new scene for each row keeps one setup from leaking into the next.
    Scene s;
    c.setup(s);
    EXPECT_EQ(s.hitName(c.x, c.y), c.expected) << c.what;
  }
}

TEST(Input, ClickNeedsDownAndUpOnTheSameObjectAndBubbles) {
  Scene s;
  int sceneClicks = 0;
  s.scene->on(stage::EventType::Click, "count", [&](stage::PointerEvent& e) {
    ++sceneClicks;
    // The handler sits on the scene, so currentTarget is the scene while target stays the clip
    // that was hit.
    EXPECT_EQ(e.currentTarget, s.scene.get());
    EXPECT_EQ(e.target->name(), "above");
  });
  s.rt->stage().pointerDown({75, 75});
  s.rt->stage().pointerUp({75, 75});
  s.rt->stage().pointerDown({75, 75});
  s.rt->stage().pointerUp({20, 20});  // released elsewhere: no click
  // The second press is logged, but its release over `below` gives neither square a click.
  EXPECT_EQ(s.log, (std::vector<std::string>{"above:press", "above:click", "above:press"}));
  EXPECT_EQ(sceneClicks, 1);
}

TEST(Input, WiringTheSameHandlerTwiceChangesNothing) {
  Scene s;
  int n = 0;
  auto above = s.scene->child("above");
  // A handler is known by event type and name, so the repeated name adds no second call per press.
  for (int i = 0; i < 3; ++i) above->on(stage::EventType::Press, "once", [&](stage::PointerEvent&) { ++n; });
  s.rt->stage().pointerDown({75, 75});
  EXPECT_EQ(n, 1);
  above->off(stage::EventType::Press, "once");
  s.rt->stage().pointerDown({75, 75});
  EXPECT_EQ(n, 1);
}

TEST(Input, PressOnEmptyStageReachesTheStageRoot) {
  Scene s;
  int presses = 0;
  s.rt->stage().root()->on(stage::EventType::Press, "anywhere", [&](stage::PointerEvent&) { ++presses; });
  s.rt->stage().pointerDown({900, 600});
  s.rt->stage().pointerDown({75, 75});  // bubbles up from a clip too
  // The first press hits no clip and goes to the root itself; the second hits `above` and climbs
  // to the root.
  EXPECT_EQ(presses, 2);
}

TEST(Input, DraggedClipFollowsThePointerAndOverlapIsByBounds) {
  Scene s;
  auto below = s.scene->child("below");
  auto ring = s.scene->child("ring");
  s.rt->stage().pointerDown({10, 10});
  s.rt->stage().startDrag(below);
  s.rt->stage().pointerMove({260, 30});
  // The drag keeps the grip where the pointer went down: 0 + (260 - 10) = 250, and likewise 0 +
  // (30 - 10) = 20 for y.
  EXPECT_DOUBLE_EQ(below->x(), 250);
  EXPECT_DOUBLE_EQ(below->y(), 20);
  // `below` now spans 250 to 350 and the ring begins at 300, so their bounds overlap.
  EXPECT_TRUE(below->hitTestObject(*ring));
  s.rt->stage().stopDrag();
  s.rt->stage().pointerMove({600, 600});
  EXPECT_DOUBLE_EQ(below->x(), 250);
}

TEST(Input, BackKeyExitsUnlessAHandlerCancelsIt) {
  Scene s;
  s.rt->onKey("back", [](stage::Runtime::KeyEvent& e) { e.preventDefault(); });
  s.rt->backKey();
  EXPECT_FALSE(s.rt->exitRequested());
  // A second scene has no handler on the key, so the default action, asking to exit, goes through.
  Scene t;
  t.rt->backKey();
  EXPECT_TRUE(t.rt->exitRequested());
}
