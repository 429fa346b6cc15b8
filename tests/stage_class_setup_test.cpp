// A class's one-time set-up: run once, before the class is first made, or
// earlier when a front end asks for it, so that it can be moved out of the
// moment the class is wanted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.hpp"
#include "levels/level2_scenes.hpp"
#include "levels/level_list.hpp"
#include "stage_fixture.hpp"

using testing_support::runtimeWith;

namespace {

const char* kClips = R"(
symbol box
  graphic square.svg
end

symbol room
  clip door box
end
)";

// A class whose set-up registers another class, as a level registers its scenes.
void registerRoom(stage::Runtime& rt, std::vector<std::string>& log) {
  rt.registerClass(
      "room", [&log] { log.push_back("made room"); return std::make_shared<stage::Clip>(); },
      [&rt, &log] {
        log.push_back("set up room");
        rt.registerClass("box", [&log] { log.push_back("made box"); return std::make_shared<stage::Clip>(); });
      });
}

}  // namespace

TEST(ClassSetUp, RunsOnceBeforeTheFirstMakingAndNotAtRegistration) {
  struct Case {
    const char* name;
    bool preparedFirst;
  };
  for (const Case& c : {Case{"made at once", false}, Case{"prepared ahead", true}}) {
    auto rt = runtimeWith(kClips);
    std::vector<std::string> log;
    registerRoom(*rt, log);
    EXPECT_TRUE(log.empty()) << c.name;
    EXPECT_FALSE(rt->hasClass("box")) << c.name;
    if (c.preparedFirst) {
      EXPECT_TRUE(rt->prepareClass("room")) << c.name;
      EXPECT_EQ(log, (std::vector<std::string>{"set up room"})) << c.name;
      EXPECT_FALSE(rt->prepareClass("room")) << c.name << ": nothing left to do";
    }
    ASSERT_NE(rt->create("room"), nullptr) << c.name;
    ASSERT_NE(rt->create("room"), nullptr) << c.name;
    // The child placed by the room's symbol is made with the class its set-up bound.
    EXPECT_EQ(log, (std::vector<std::string>{"set up room", "made room", "made box", "made room", "made box"})) << c.name;
  }
}

TEST(ClassSetUp, NextClassPreparesOneAtATimeUntilNoneIsLeft) {
  auto rt = runtimeWith(kClips);
  std::vector<std::string> log;
  registerRoom(*rt, log);
  rt->registerClass("attic", [] { return std::make_shared<stage::Clip>(); }, [&log] { log.push_back("set up attic"); });
  rt->registerClass("plain", [] { return std::make_shared<stage::Clip>(); });
  EXPECT_TRUE(rt->prepareNextClass());
  EXPECT_EQ(log, (std::vector<std::string>{"set up attic"}));
  EXPECT_TRUE(rt->prepareNextClass());
  EXPECT_EQ(log, (std::vector<std::string>{"set up attic", "set up room"}));
  EXPECT_FALSE(rt->prepareNextClass());
  EXPECT_FALSE(rt->prepareClass("plain"));
  EXPECT_FALSE(rt->prepareClass("nothing of that name"));
  EXPECT_TRUE(rt->hasClass("box"));
}

TEST(ClassSetUp, BoundAgainWithoutOneTheOldSetUpIsDropped) {
  auto rt = runtimeWith(kClips);
  std::vector<std::string> log;
  registerRoom(*rt, log);
  rt->registerClass("room", [] { return std::make_shared<stage::Clip>(); });
  ASSERT_NE(rt->create("room"), nullptr);
  EXPECT_FALSE(rt->prepareNextClass());
  EXPECT_TRUE(log.empty());
}

TEST(ClassSetUp, APreparedLevelHasItsScenesBoundBeforeItIsMade) {
  stage::RuntimeOptions o;
  o.headless = true;
  stage::Runtime rt(o, engine_testing::gameLibrary());
  for (const auto& level : levels::allLevels()) level.registerClasses(rt);
  const std::string& scene = levels::level2Scenes().front().symbol;
  EXPECT_FALSE(rt.hasClass(scene));
  EXPECT_TRUE(rt.prepareClass("level2"));
  EXPECT_TRUE(rt.hasClass(scene));
  auto made = rt.create("level2");
  ASSERT_NE(made, nullptr);
  while (rt.prepareNextClass()) {
  }
  EXPECT_FALSE(rt.prepareClass("level2"));
}
