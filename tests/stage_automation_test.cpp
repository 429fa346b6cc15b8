/*
 * Sends text commands to the stage's automation and compares the one-line answers, without the
 * shell or a real level behind it. A small clip script supplies the stage, and the Driver struct
 * sets up runtime, main clip and hooks around it; its run() passes a command on and gives back the
 * answer, which starts with ok or err. Commands act on the same runtime that a test can also
 * change directly, so hiding a clip or moving to another frame shows in the next answer.
 */
#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "stage/automation.hpp"
#include "stage_fixture.hpp"

namespace {

// cover has frames=2, so it is on stage in frame 2 only, exactly over a. far begins at x 2000,
// beyond the stage. sparse and twins take no pointer input and serve for measuring alone.
const char* kClips = R"(
symbol box
  graphic square.svg
end
symbol inset
  graphic inset.svg
end
symbol pair
  clip left inset x=0 y=0
  clip right inset x=300 y=0
end
symbol main frames=2
  label 1 start
  clip a box x=100 y=100
  clip cover box x=100 y=100 frames=2
  clip far box x=2000 y=100
  text caption box=300x40 x=0 y=300 value="two words"
  clip sparse inset x=100 y=400 scale=2 mouse=false
  clip twins pair x=0 y=700 mouse=false
end
)";

// rt is declared first and so destroyed last, after the automation built on it. The click handler
// and the mainClip hook hold the address of the Driver, which therefore must not be moved once
// built.
struct Driver {
  std::unique_ptr<stage::Runtime> rt = testing_support::runtimeWith(kClips);
  stage::ClipPtr main;
  std::unique_ptr<stage::Automation> automation;
  int taps = 0;
  explicit Driver(std::function<std::optional<std::string>(std::string_view)> platformField = {}) {
    main = rt->create("main");
    rt->stage().root()->addChild(main);
    main->child("a")->on(stage::EventType::Click, "count", [this](stage::PointerEvent&) { ++taps; });
    stage::AutomationHooks h;
    h.mainClip = [this] { return main; };
    h.roots["@shell"] = {.what = "shell", .field = [](std::string_view n) -> std::optional<std::string> {
                           if (n == "lev") return "2";
                           return std::nullopt;
                         }};
    // A root with a clip that is not there yet, as a level before it starts.
    h.roots["@level"] = {.what = "level", .clip = [] { return stage::ClipPtr(); }};
    h.platformField = std::move(platformField);
    automation = std::make_unique<stage::Automation>(*rt, h);
  }
  std::string run(const std::string& line) { return automation->execute(line).line(); }
};

}  // namespace

TEST(Protocol, AnswersOneLinePerCommand) {
  Driver d;
  struct Case {
    const char* command;
    const char* answer;
  };
  // The commands run in this order on one Driver. a is a square of 100 at 100 100, so tappoint
  // gives its middle, 150 150. cover is missing from children, because the main clip stands on
  // frame 1.
  const Case cases[] = {
      {"get a.x", "ok 100"},
      {"get a.frames", "ok 1"},
      {"get caption.text", "ok two words"},
      {"get a.bounds", "ok 100 100 100 100"},
      {"get a.glow", "ok false"},
      {"get /.label", "ok start"},
      {"get @screen", "ok start"},
      {"get @shell.lev", "ok 2"},
      {"get @store.anything", "err no store"},
      {"get @platform.urls", "ok 0"},
      {"get @platform.music", "ok false"},
      {"expect a.x == 100", "ok"},
      {"expect a.x > 99.5", "ok"},
      {"expect caption.text == two words", "ok"},
      {"expect a.y < 50", "err expected a.y < 50 got 100"},
      {"hittable a", "ok true"},
      {"hittable far", "ok false"},
      {"tappoint a", "ok 150 150"},
      {"tappoint far", "err far cannot be tapped: off the stage"},
      {"children", "ok a far caption sparse twins"},
      {"find a", "ok a"},
      {"wait 40", "ok"},
      {"wait -5", "err usage: wait MS"},
      {"get nosuch.x", "err no clip 'nosuch'"},
      {"get a.colour", "err unknown property 'colour'"},
      {"get @shell.nosuch", "err unknown shell field 'nosuch'"},
      {"get @level.th3", "err no running level"},
      {"get @nosuch.x", "err unknown path '@nosuch'"},
      {"get @shell/a.x", "err unknown path '@shell/a'"},
      {"jump 3", "err unknown command 'jump'"},
      {"tap far", "err far cannot be tapped: off the stage"},
      {"down 1 x", "err usage: down X Y"},
  };
  for (auto& c : cases) EXPECT_EQ(d.run(c.command), c.answer) << c.command;
}

// The game answers the fields of its own services under `@platform`; the
// runtime's fields answer beside them, and a field neither knows is refused.
TEST(Protocol, PlatformFieldsOfTheGameSitBesideTheRuntimes) {
  // Captured by reference, so the hook reads the value at the time of the command and the change
  // to 3 is seen without a new Driver.
  int tickets = 0;
  Driver d([&tickets](std::string_view n) -> std::optional<std::string> {
    if (n == "tickets") return std::to_string(tickets);
    return std::nullopt;
  });
  EXPECT_EQ(d.run("get @platform.tickets"), "ok 0");
  tickets = 3;
  EXPECT_EQ(d.run("expect @platform.tickets == 3"), "ok");
  d.rt->openLink("https://example.invalid/");
  EXPECT_EQ(d.run("get @platform.urls"), "ok 1");
  EXPECT_EQ(d.run("get @platform.url"), "ok https://example.invalid/");
  EXPECT_EQ(d.run("get @platform.exited"), "ok false");
  EXPECT_EQ(d.run("get @platform.nosuch"), "err unknown platform field 'nosuch'");
  EXPECT_EQ(Driver().run("get @platform.tickets"), "err unknown platform field 'tickets'");
}

TEST(Protocol, TapReachesOnlyWhatAPlayerCouldTap) {
  Driver d;
  EXPECT_EQ(d.run("tap a"), "ok");
  EXPECT_EQ(d.taps, 1);
  d.main->gotoAndStop(2);  // `cover` now lies over `a`
  EXPECT_EQ(d.run("tap a"), "err a cannot be tapped: covered by 'cover'");
  EXPECT_EQ(d.run("hittable a"), "ok false");
  EXPECT_EQ(d.run("tappoint a"), "err a cannot be tapped: covered by 'cover'");
  // cover goes first, so that the refusal can only come from a being hidden itself. taps stays 1,
  // as a refused tap sends no click.
  d.main->child("cover")->hide();
  d.main->child("a")->hide();
  EXPECT_EQ(d.run("tap a"), "err a cannot be tapped: hidden");
  EXPECT_EQ(d.taps, 1);
}

// `drawn` is the box of what shows: the picture's empty margins left out,
// its visible children in, its hidden ones out.
TEST(Protocol, DrawnIsTheBoxOfTheOpaquePixels) {
  Driver d;
  auto box = [&](const std::string& target) {
    std::istringstream in(d.run("get " + target + ".drawn").substr(3));
    std::array<double, 4> b{};
    for (double& v : b) in >> v;
    return b;
  };
  struct Case {
    const char* target;
    std::array<double, 4> expected;
  };
  // At scale 1 the drawn part of inset runs from 25 to 75 across and from 50 to 75 down. Doubled
  // and moved to 100 400 it gives 150 500 100 50; in twins the right copy ends at 300 + 75 = 375,
  // and from 25 that makes a width of 350.
  const Case cases[] = {
      {"sparse", {150, 500, 100, 50}},  // the bounds are 100 400 200 200
      {"twins", {25, 750, 350, 25}},
  };
  for (auto& c : cases) {
    auto b = box(c.target);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(b[k], c.expected[k], 2.5) << c.target << " value " << k;
  }
  d.main->child("twins")->child("right")->hide();
  auto one = box("twins");
  EXPECT_NEAR(one[2], 50, 2.5);
}

TEST(Protocol, NumbersAreWrittenWithoutAPointWhenWhole) {
  EXPECT_EQ(stage::formatNumber(3), "3");
  EXPECT_EQ(stage::formatNumber(-2000), "-2000");
  EXPECT_EQ(stage::formatNumber(0.58), "0.58");
  EXPECT_EQ(stage::formatNumber(-540.15), "-540.15");
}
