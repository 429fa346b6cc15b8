// The escape and score screens in motion: dawn through the doors, confetti,
// the totals counting up, and the rating card low on the screen; and that
// once their motion settles they cost nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "shell_fixture.hpp"
#include "stage/scene_signature.hpp"

namespace {

using namespace shell_testing;

class ShellEnding : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = std::filesystem::temp_directory_path() /
            ("shell-ending-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(data_);
  }
  void TearDown() override { std::filesystem::remove_all(data_); }
  std::filesystem::path data_;
};

std::uint64_t picture(GameRun& s) {
  return stage::sceneSignature(*s.rt().stage().root(), {0, 0, s.rt().format().width, s.rt().format().height});
}

// How many times the picture changes over `ms`, looked at every millisecond.
int changesOver(GameRun& s, int ms) {
  int changes = 0;
  auto last = picture(s);
  for (int i = 0; i < ms; ++i) {
    s.wait(1);
    auto now = picture(s);
    if (now != last) ++changes;
    last = now;
  }
  return changes;
}

struct Box {
  double x, y, w, h;
};
Box boxOf(GameRun& s, const std::string& path) {
  std::istringstream in(s.get(path + ".bounds"));
  Box b{};
  in >> b.x >> b.y >> b.w >> b.h;
  return b;
}

// Seconds of both levels, so that the totals have several digits to count.
void reachEscapeAfterLongLevels(GameRun& s) {
  s.enterLevel(4);
  s.wait(3000);
  s.finishLevel(4);
  s.enterLevel(5);
  s.wait(2000);
  s.finishLevel(5);
  ASSERT_EQ(s.screen(), "escapepage");
}

TEST_F(ShellEnding, DawnRisesThroughTheDoorsThenOnlyTheDustDriftsSlowly) {
  GameRun s(data_);
  s.reachEscape();
  s.run("tap adverts/rating/later_btn");
  const double sunAtRest = 398;  // where the clip library lays it
  EXPECT_LT(s.number("dawn/dawn_sky.alpha"), 0.05) << "the screen opens on the night";
  EXPECT_GT(s.number("dawn/sun.y"), sunAtRest + 50) << "the sun is still behind the street";
  EXPECT_EQ(s.get("dawn.risen"), "false");
  const double walkerFrom = s.number("dawn/walker.scaleX");
  EXPECT_LE(s.rt().msUntilDue(), 1000 / 30.0 + 0.01) << "the rise plays at a smooth pace";

  s.wait(3000);
  const double halfway = s.number("dawn/dawn_sky.alpha");
  EXPECT_GT(halfway, 0.2);
  EXPECT_LT(halfway, 0.9);
  EXPECT_LT(s.number("dawn/walker.scaleX"), walkerFrom) << "the player walks away, out of the doors";

  s.wait(4500);
  EXPECT_EQ(s.get("dawn.risen"), "true");
  EXPECT_EQ(s.number("dawn/dawn_sky.alpha"), 1);
  EXPECT_EQ(s.number("dawn/sun.y"), sunAtRest);
  EXPECT_EQ(s.number("dawn/sun/rays.alpha"), 1);
  EXPECT_EQ(s.number("dawn/daylight.alpha"), 1);
  EXPECT_EQ(s.get("confetti.landed"), "true");
  EXPECT_EQ(s.number("confetti/bit1.x"), 738) << "each piece lands where the clip library lays it";

  // From now on the dust is all that moves, waking the screen eight times a
  // second at most; a while later it rests too, and nothing is due at all.
  EXPECT_GE(s.rt().msUntilDue(), 1);
  const int changes = changesOver(s, 2000);
  EXPECT_GT(changes, 0);
  EXPECT_LE(changes, 2000 / 125 + 1);
  EXPECT_EQ(s.number("dawn/sun.y"), sunAtRest);
  s.wait(11000);
  EXPECT_LT(s.rt().msUntilDue(), 0);
  EXPECT_EQ(changesOver(s, 3000), 0);
}

TEST_F(ShellEnding, TheTotalsCountUpWhileTheirFieldsHoldThemFromTheStart) {
  GameRun s(data_);
  reachEscapeAfterLongLevels(s);
  s.run("tap adverts/rating/later_btn");
  s.run("tap nextbtnn");
  ASSERT_EQ(s.screen(), "scorepage");
  const auto& p = s.shell().progress();
  const std::string time = shell::formatMinutes(p.totalTime());
  const std::string score = std::to_string(p.totalScore());
  ASSERT_GT(p.totalScore(), 1000);

  struct Total {
    const char* field;
    const char* counter;
    std::string value;
    std::int64_t last = -1;
  };
  Total totals[] = {{"totaltime_mc", "totaltime_count", time}, {"totalscore_mc", "totalscore_count", score}};
  for (auto& t : totals) {
    EXPECT_EQ(s.get(std::string(t.field) + ".text"), t.value) << "what the field says is the total at once";
    EXPECT_FALSE(s.flag(std::string(t.field) + ".visible")) << t.field << " waits while its digits count";
    EXPECT_TRUE(s.flag(std::string(t.counter) + ".visible"));
  }
  // The drawn digits only ever climb, and pass through values below the total.
  bool sawBelow = false;
  for (int ms = 0; ms < 3000; ms += 20) {
    for (auto& t : totals) {
      if (!s.flag(std::string(t.counter) + ".visible")) continue;
      std::string shown = s.get(std::string(t.counter) + "/txt.text");
      std::erase(shown, ':');
      const std::int64_t n = std::stoll(shown);
      EXPECT_GE(n, t.last) << t.counter << " went down";
      t.last = n;
      std::string whole = t.value;
      std::erase(whole, ':');
      sawBelow = sawBelow || n < std::stoll(whole);
      EXPECT_EQ(s.get(std::string(t.field) + ".text"), t.value);
    }
    s.wait(20);
  }
  EXPECT_TRUE(sawBelow);
  for (auto& t : totals) {
    EXPECT_TRUE(s.flag(std::string(t.field) + ".visible")) << t.field << " is back once the count lands";
    EXPECT_FALSE(s.flag(std::string(t.counter) + ".visible"));
    EXPECT_FALSE(s.flag(std::string(t.field) + ".glow")) << "the landing glow has faded";
  }
  // Settled: nothing is due and the picture does not change.
  EXPECT_LT(s.rt().msUntilDue(), 0);
  EXPECT_EQ(changesOver(s, 3000), 0);
}

TEST_F(ShellEnding, ZeroTotalsHaveNothingToCount) {
  GameRun s(data_);
  s.enterLevel(5);
  s.finishLevel(5);
  ASSERT_EQ(s.screen(), "escapepage");
  s.run("tap adverts/rating/later_btn");
  s.run("tap nextbtnn");
  EXPECT_EQ(s.get("totaltime_mc.text"), "00:00");
  EXPECT_EQ(s.get("totalscore_mc.text"), "0");
  for (const char* field : {"totaltime_mc", "totalscore_mc"}) EXPECT_TRUE(s.flag(std::string(field) + ".visible"));
  for (const char* counter : {"totaltime_count", "totalscore_count"})
    EXPECT_FALSE(s.flag(std::string(counter) + ".visible"));
  s.wait(1000);  // what the screen change itself set going
  EXPECT_LT(s.rt().msUntilDue(), 0);
}

TEST_F(ShellEnding, LeavingTheEscapeScreenLeavesNoStepBehind) {
  GameRun s(data_);
  s.reachEscape();
  s.run("tap adverts/rating/later_btn");
  s.wait(500);  // in the middle of the rise
  s.run("tap nextbtnn");
  s.wait(3000);
  EXPECT_LT(s.rt().msUntilDue(), 0) << "a step of the dawn or the confetti outlived its screen";
  // Back again: the dawn rises anew.
  s.run("tap backbtnn");
  s.run("tap adverts/rating/later_btn");
  EXPECT_LT(s.number("dawn/dawn_sky.alpha"), 0.05);
  s.wait(8000);
  EXPECT_EQ(s.get("dawn.risen"), "true");
}

TEST_F(ShellEnding, TheRatingCardLeavesTheDoorwayInViewAndStillTakesEveryTouch) {
  GameRun s(data_);
  s.reachEscape();
  ASSERT_TRUE(s.flag("adverts/rating.visible"));
  s.wait(7500);  // the sun is up; the card waits for its answer
  ASSERT_TRUE(s.flag("adverts/rating.visible"));
  const Box banner = boxOf(s, "well");
  const Box sun = boxOf(s, "dawn/sun/disc");
  for (const char* part : {"title", "message", "rate_btn", "later_btn", "never_btn"}) {
    const Box b = boxOf(s, std::string("adverts/rating/") + part);
    EXPECT_GE(b.y, banner.y + banner.h) << part << " covers the banner";
    // The sun's disc is a circle of radius 70 in the middle of its picture.
    EXPECT_GE(b.y, sun.y + sun.h / 2) << part << " covers the doorway where the sun rises";
    EXPECT_LE(b.y + b.h, s.rt().format().height) << part;
  }
  // Nothing under the card can be touched until it is answered.
  for (const char* under : {"nextbtnn", "rate_mc"}) EXPECT_FALSE(s.hittable(under)) << under;
  s.run("tap adverts/rating/later_btn");
  for (const char* under : {"nextbtnn", "rate_mc"}) EXPECT_TRUE(s.hittable(under)) << under;
}

}  // namespace
