#pragma once
// A runtime on a small clip library written inline, for tests of the runtime.
#include <filesystem>
#include <memory>
#include <string>

#include "stage/runtime.hpp"

namespace testing_support {

inline std::filesystem::path stageArtDir() { return std::filesystem::path(AFTERHOURS_TEST_DATA) / "stage"; }

inline stage::Library libraryFrom(const std::string& text) {
  stage::Library lib;
  lib.parse(text, "test.clips", stageArtDir());
  lib.link();
  return lib;
}

inline std::unique_ptr<stage::Runtime> runtimeWith(const std::string& clips, std::uint64_t seed = 1,
                                                   const stage::StageFormat& format = {}) {
  stage::RuntimeOptions o;
  o.headless = true;
  o.seed = seed;
  o.format = format;
  return std::make_unique<stage::Runtime>(o, libraryFrom(clips));
}

// A still picture and one whose timeline plays, for tests of time and of
// what keeps the screen awake.
inline constexpr const char* kStillAndPlaying = R"(
symbol box
  graphic square.svg
end
symbol blink frames=3 play
  graphic square.svg
end
)";

}  // namespace testing_support
