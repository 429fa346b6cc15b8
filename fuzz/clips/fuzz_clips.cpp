// Clip library text: it loads and links, or fails with an AssetError that
// names its file and a line. Every picture the text names is the same tiny
// one, so the time goes into the clip text and not into pictures.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "stage/asset_error.hpp"
#include "stage/library.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// The seeds name only a.svg; any other name the fuzzer makes up is a
// missing picture, which the parser must report as well.
struct ArtFolder : TempFolder {
  ArtFolder() : TempFolder("afterhours-fuzz-clips") {
    std::ofstream(path() / "a.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                                       "<rect width=\"10\" height=\"10\" fill=\"#336\"/></svg>";
  }
};

const fs::path& artDir() {
  static const ArtFolder folder;
  return folder.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  stage::Library library;
  try {
    library.parse(text, "t.clips", artDir());
    library.link();
  } catch (const stage::AssetError& e) {
    if (e.file() != "t.clips" || e.line() < 1) std::abort();
  }
  return 0;
}
