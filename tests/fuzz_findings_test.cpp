// What the libFuzzer targets of fuzz/ found, kept fixed: each case is the
// smallest text that showed the fault, and every input saved under
// fuzz/NAME/regressions/ is replayed through the same parser.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "stage/asset_error.hpp"
#include "stage/library.hpp"

#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

const fs::path kFuzzDir = fs::path(AFTERHOURS_TEST_DATA).parent_path().parent_path() / "fuzz";

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return std::move(s).str();
}

// A clip text loads, or fails with an AssetError naming its file and a line;
// nothing else may come out of the parser.
void expectClipsLoadOrNameTheLine(const std::string& text, const fs::path& artDir, const std::string& what) {
  stage::Library library;
  try {
    library.parse(text, "t.clips", artDir);
    library.link();
  } catch (const stage::AssetError& e) {
    EXPECT_EQ(e.file(), "t.clips") << what;
    EXPECT_GE(e.line(), 1) << what << ": " << e.what();
  } catch (const std::exception& e) {
    ADD_FAILURE() << what << ": escaped as " << e.what();
  }
}

TEST(FuzzFindings, ClipPicturesTheSystemCannotLookUpAreMissingArt) {
  TempDir art;
  // Names longer than a file name may be made the system refuse with an
  // error of its own, which once escaped the parser without the line.
  const std::string cases[] = {
      std::string(300, 'x') + ".svg",
      "a.svg" + std::string(290, '\xff'),
      std::string(5000, 'd') + "/a.svg",
  };
  for (const auto& name : cases) {
    std::string text = "symbol s\n  graphic " + name + "\nend\n";
    stage::Library library;
    try {
      library.parse(text, "t.clips", art.path());
      ADD_FAILURE() << "a picture of a " << name.size() << "-byte name loaded";
    } catch (const stage::AssetError& e) {
      EXPECT_EQ(e.file(), "t.clips");
      EXPECT_EQ(e.line(), 2) << e.what();
      EXPECT_NE(std::string(e.what()).find("no art file"), std::string::npos) << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "a " << name.size() << "-byte name escaped as " << e.what();
    }
  }
}

TEST(FuzzFindings, SavedClipInputsReplay) {
  TempDir art;
  std::ofstream(art.path() / "a.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                                         "<rect width=\"10\" height=\"10\" fill=\"#336\"/></svg>";
  int replayed = 0;
  for (const auto& entry : fs::directory_iterator(kFuzzDir / "clips" / "regressions")) {
    expectClipsLoadOrNameTheLine(readFile(entry.path()), art.path(), entry.path().filename().string());
    ++replayed;
  }
  EXPECT_GT(replayed, 0) << "no saved inputs under " << (kFuzzDir / "clips" / "regressions");
}

}  // namespace
