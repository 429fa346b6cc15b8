// Sound effects: what is heard, when it is not, what a frame of a clip
// starts, and how the protocol reports it.
#include <gtest/gtest.h>

#include <fstream>

#include "stage/automation.hpp"
#include "stage/services.hpp"
#include "stage_fixture.hpp"
#include "temp_dir.hpp"

namespace {

// A backend that remembers what it was asked to do, in order.
class RecordingBackend : public stage::SoundBackend {
 public:
  // The count is left out of the record, so the expected lists below check which file was started
  // and not how often it repeats.
  void play(const std::string& file, int) override { calls.push_back("play " + file); }
  void playEffect(const std::string& file) override { calls.push_back("effect " + file); }
  void stopAll() override { calls.push_back("stop all"); }
  void stopEffects() override { calls.push_back("stop effects"); }
  std::vector<std::string> calls;
};

const char* kDoorClips = R"(
symbol door frames=4
  sound 2 door
  sound 4 lock
end
)";

// A runtime whose sound plays through a recording backend from folder "snd".
struct Recorded {
  // The body runs after all members are initialised, so the sound and the backend both exist when
  // they are joined here.
  Recorded() {
    sound.setBackend(&backend);
    sound.setSoundDir("snd");
  }
  // Has to stay above sound: members are initialised in the order they are declared, and sound is
  // a reference taken from this runtime.
  std::unique_ptr<stage::Runtime> rt = testing_support::runtimeWith("symbol a\nend\n");
  RecordingBackend backend;
  stage::Sound& sound = rt->sound();
};

std::vector<std::string> heardNames(const stage::Sound& sound) {
  std::vector<std::string> names;
  for (const auto& h : sound.heard()) names.push_back(h.name);
  return names;
}

}  // namespace

TEST(SoundEffects, HeardWithTheirTimeAndSentToTheBackendAsTheirFile) {
  Recorded r;
  auto& sound = r.sound;
  r.rt->advance(250);
  sound.effect("pickup");
  r.rt->advance(100);
  sound.effect("pickup");
  ASSERT_EQ(sound.heard().size(), 2u);
  // The time is the runtime's own and not the wall clock's: 250 ms for the first, 250 + 100 = 350
  // ms for the second.
  EXPECT_EQ(sound.heard()[0].at, stage::msToMicros(250));
  EXPECT_EQ(sound.heard()[1].at, stage::msToMicros(350));
  EXPECT_EQ(sound.timesHeard("pickup"), 2);
  EXPECT_EQ(sound.timesHeard("door"), 0);
  EXPECT_EQ(r.backend.calls, (std::vector<std::string>{"effect snd/fx_pickup.ogg", "effect snd/fx_pickup.ogg"}));
}

TEST(SoundEffects, SilentWhileMutedOrInTheBackground) {
  Recorded r;
  auto& sound = r.sound;
  // An effect asked for while muted is dropped, not kept for later: it reaches neither the heard
  // list nor the backend. Of two clicks and two selects, one of each remains.
  sound.setMuted(true);
  sound.effect("click");
  sound.setMuted(false);
  sound.effect("click");
  sound.setActive(false);  // stops what plays, and starts nothing more
  sound.effect("select");
  sound.setActive(true);
  sound.effect("select");
  EXPECT_EQ(heardNames(sound), (std::vector<std::string>{"click", "select"}));
  EXPECT_EQ(r.backend.calls, (std::vector<std::string>{"effect snd/fx_click.ogg", "stop effects", "effect snd/fx_select.ogg"}));
}

TEST(SoundEffects, HushedUntilASoundNextStarts) {
  Recorded r;
  auto& sound = r.sound;
  sound.play("bgSound.ogg", stage::Sound::kForever);
  sound.hush();  // the music stops with whatever effect plays
  EXPECT_TRUE(sound.hushed());
  EXPECT_EQ(sound.playing("bgSound.ogg"), 0);
  // Dropped because of the hush, as is the click after the return to the front. Only play() lifts
  // the hush, so the select that follows it is the one effect heard.
  sound.effect("click");
  sound.setActive(false);
  sound.setActive(true);  // back in front: still hushed
  sound.effect("click");
  sound.play("bgSound.ogg", stage::Sound::kForever);  // the music back on
  EXPECT_FALSE(sound.hushed());
  sound.effect("select");
  EXPECT_EQ(heardNames(sound), (std::vector<std::string>{"select"}));
  // Leaving the front still tells the backend to stop effects, even though the hush had stopped
  // everything before.
  EXPECT_EQ(r.backend.calls, (std::vector<std::string>{"play snd/bgSound.ogg", "stop all", "stop effects",
                                                        "play snd/bgSound.ogg", "effect snd/fx_select.ogg"}));
}

TEST(SoundEffects, AFrameSoundsWhenTheClipPlaysIntoItNotWhenPutThere) {
  auto rt = testing_support::runtimeWith(kDoorClips);
  auto door = rt->create("door");
  ASSERT_TRUE(door);
  rt->stage().root()->addChild(door);
  door->gotoAndStop(2);  // a state restored: silent
  // Leaves frame 2 so that the next call enters it afresh. Going back is silent as well, which the
  // empty list confirms.
  door->gotoAndStop(1);
  EXPECT_TRUE(rt->sound().heard().empty());
  door->gotoAndPlay(2);  // started by a rule: heard at once
  EXPECT_EQ(heardNames(rt->sound()), (std::vector<std::string>{"door"}));
  // Three frame lengths take the clip from 2 over 3 and 4 round to 1. It passes the lock's frame
  // once and does not reach the door's frame again, so both counts are 1.
  rt->advance(1000.0 / rt->format().frameRate * 3);  // plays on through 3 and 4 back to 1
  EXPECT_EQ(rt->sound().timesHeard("lock"), 1);
  EXPECT_EQ(rt->sound().timesHeard("door"), 1);
}

TEST(SoundEffects, CheckingTheLibraryNamesSoundsWithoutAFile) {
  testing_support::TempDir dir;
  // The stream is a temporary that closes at the end of this statement, so the file is there
  // before the check. Its content is no real audio: the check is satisfied by a file of the name
  // built from fx_, the effect and .ogg.
  std::ofstream(dir.path() / "fx_door.ogg") << "x";
  auto lib = testing_support::libraryFrom(kDoorClips);
  auto problems = lib.checkSounds(dir.path());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("test.clips:4"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("'lock'"), std::string::npos) << problems[0];
}

TEST(SoundEffects, TheProtocolReportsWhatWasHeard) {
  auto rt = testing_support::runtimeWith("symbol a\nend\n");
  stage::Automation automation(*rt, {});
  auto get = [&](const std::string& what) {
    std::string error;
    // The text for value_or is built even when there is a value. Under C++17 the call to get()
    // finishes first, so error is already filled when it is read here.
    return automation.get(what, error).value_or("err " + error);
  };
  EXPECT_EQ(get("@platform.sound"), "none");
  EXPECT_EQ(get("@platform.sounds"), "none");
  rt->sound().effect("dial");
  rt->advance(1500);
  rt->sound().effect("solved");
  // The single form gives the latest effect only, while the plural one lists them in order, each
  // with its time in ms after the @.
  EXPECT_EQ(get("@platform.sound"), "solved");
  EXPECT_EQ(get("@platform.sounds"), "dial@0 solved@1500");
  EXPECT_EQ(get("@sounds.dial"), "1");
  // An effect that was never heard counts as 0 and is not an error, so a script can test for
  // silence.
  EXPECT_EQ(get("@sounds.refuse"), "0");
  EXPECT_EQ(automation.execute("expect @sounds.solved == 1").line(), "ok");
}
