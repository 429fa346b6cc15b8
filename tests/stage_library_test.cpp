/*
 * Feeds short clip texts to the library parser and checks what comes back: the error and its line
 * for a faulty text, the parsed placements for a good one. Each text goes through libraryFrom,
 * which parses it under the name test.clips and then links the symbols, so faults of both steps
 * surface as one AssetError. The later tests hand a linked library to checkNeeds, which compares
 * it with the symbols, children and frames that code relies on. It throws nothing for an unmet
 * need but returns one message for each, in the order of the needs.
 */
#include <gtest/gtest.h>

#include "stage/asset_error.hpp"
#include "stage_fixture.hpp"

namespace {

// Gives -1 when the text loads without an error. No case expects that line, so a fault that goes
// unnoticed fails its case. An exception of another type is not caught here and fails the whole
// test.
int errorLine(const std::string& text, std::string* message = nullptr) {
  try {
    testing_support::libraryFrom(text);
  } catch (const stage::AssetError& e) {
    if (message) *message = e.what();
    return e.line();
  }
  return -1;
}

}  // namespace

TEST(ClipLibrary, EveryErrorNamesItsLine) {
  struct Case {
    const char* what;
    const char* text;
    int line;
    const char* mentions;
  };
  const Case cases[] = {
      {"unknown keyword", "symbol a\n  sprite x\nend\n", 2, "unknown keyword"},
      {"missing end", "symbol a\n  label 1 x\n", 1, "no 'end'"},
      {"art file missing", "symbol a\n\n  graphic nothing-here.svg\nend\n", 3, "nothing-here.svg"},
      {"frames outside the symbol", "symbol a frames=3\n  graphic square.svg frames=2-5\nend\n", 2, "outside"},
      {"label outside", "symbol a frames=2\n  label 4 far\nend\n", 3, "outside"},
      {"bad number", "symbol a\n  graphic square.svg x=ten\nend\n", 2, "number"},
      {"unknown symbol used", "symbol a\n  clip b nosuch\nend\n", 2, "nosuch"},
      {"symbol holding itself", "symbol a\n  clip me b\nend\nsymbol b\n  clip you a\nend\n", 5, "contains itself"},
      {"key without element", "symbol a frames=3\n  key 2 x=1\nend\n", 2, "element"},
      {"keys going back", "symbol a frames=9\n  graphic square.svg\n  key 5 x=1\n  key 3 x=2\nend\n", 4, "forward"},
      {"duplicate symbol", "symbol a\nend\nsymbol a\nend\n", 4, "twice"},
      {"bad colour", "symbol a\n  text t box=10x10 color=red\nend\n", 2, "colour"},
      {"hit without box", "symbol a\n  hit h\nend\n", 2, "box"},
      {"sound outside the frames", "symbol a frames=2\n  sound 3 door\nend\n", 2, "outside"},
      {"two sounds on a frame", "symbol a frames=2\n  sound 2 door\n  sound 2 lock\nend\n", 3, "already"},
      {"sound without an effect", "symbol a frames=2\n  sound 2\nend\n", 2, "effect name"},
  };
  for (auto& c : cases) {
    std::string msg;
    // The call fills msg before the failure text is put together, so the messages below can show
    // it. It stays empty if nothing was thrown.
    EXPECT_EQ(errorLine(c.text, &msg), c.line) << c.what << ": " << msg;
    EXPECT_NE(msg.find(c.mentions), std::string::npos) << c.what << ": " << msg;
    EXPECT_NE(msg.find("test.clips:"), std::string::npos) << c.what << ": " << msg;
  }
}

TEST(ClipLibrary, ParsesTextFieldsHitAreasAndQuotedValues) {
  auto lib = testing_support::libraryFrom(R"(
symbol label frames=2  # trailing comment
  text txt box=200x40 size=24 color=#F3EBD9 align=right bold value="Say \"hi\"" x=5
  hit zone box=30x20 frames=2 alpha=0
end
)");
  auto s = lib.find("label");
  ASSERT_TRUE(s);
  // Two placements, in the order of their lines: the text field first, the hit area second. The
  // comment after the symbol's line must not be read as part of it.
  ASSERT_EQ(s->placements.size(), 2u);
  auto& t = s->placements[0];
  EXPECT_EQ(t.text, "Say \"hi\"");
  EXPECT_EQ(t.textStyle.align, stage::Align::Right);
  EXPECT_TRUE(t.textStyle.bold);
  EXPECT_EQ(t.textStyle.boxW, 200);
  EXPECT_EQ(t.base.x, 5);
  // A single number in frames= sets the first frame as well, so the area is not there on frame 1.
  EXPECT_EQ(s->placements[1].firstFrame, 2);
  EXPECT_EQ(s->placements[1].hitW, 30);
}

TEST(ClipLibrary, NeedsOfTheCodeAreChecked) {
  auto lib = testing_support::libraryFrom(R"(
symbol door frames=3
  label 3 open
end
symbol room
  clip door door
end
)");
  // A need names a symbol, a child in it and a frame, where an empty child means the symbol itself
  // and an empty frame asks for none. The frame may be a label or a number: door has three frames,
  // so "open" and "3" are met and "4" is not. The first, second and last needs hold, which leaves
  // three problems.
  auto problems = stage::checkNeeds(lib, {{"room", "door", "open"},
                                          {"room", "door", "3"},
                                          {"room", "door", "4"},
                                          {"room", "window", ""},
                                          {"hall", "", ""},
                                          {"door", "", "open"}});
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("no frame '4'"), std::string::npos);
  EXPECT_NE(problems[1].find("no child 'window'"), std::string::npos);
  EXPECT_NE(problems[2].find("'hall' is missing"), std::string::npos);
}

// Behaviour bound to a symbol is lost when the child it is expected at is
// re-bound to another one, even if that one has the name and the frames.
TEST(ClipLibrary, AChildOfTheWrongSymbolIsReported) {
  auto lib = testing_support::libraryFrom(R"(
symbol door frames=3
end
symbol gate frames=5
end
symbol room frames=2
  clip way gate frames=1
  clip way door frames=2
  text sign box=10x10
end
)");
  // The fourth field names the symbol the child has to be an instance of. The child way is a gate
  // on frame 1 and a door on frame 2, so it satisfies a need for either, but not for a wall. The
  // child sign is a text field and so an instance of no symbol.
  auto problems = stage::checkNeeds(lib, {{"room", "way", "3", "door"},
                                          {"room", "way", "", "gate"},
                                          {"room", "way", "", "wall"},
                                          {"room", "sign", "", "door"},
                                          {"room", "way", "5", "door"}});
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("child 'way' of 'room' is no instance of 'wall'"), std::string::npos);
  EXPECT_NE(problems[1].find("child 'sign' of 'room' is no instance of 'door'"), std::string::npos);
  // The frame is looked for on the instances of the symbol named, not on the gate.
  EXPECT_NE(problems[2].find("no frame '5'"), std::string::npos);
}
