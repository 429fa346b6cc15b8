// What the game does to a picture's text before librsvg draws it: the
// opacity folding, the check for scratch surfaces, the viewBox swap for a
// cut-out, and the quick viewBox reading when a picture is loaded. librsvg
// itself is linked, but only reached for the pictures whose viewBox is not
// written plainly, as the game does.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "stage/asset_error.hpp"
#include "stage/render/svg_rewrite.hpp"
#include "stage/vector_art.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

fs::path pictureFile() {
  static const TempFolder folder("afterhours-fuzz-svg");
  return folder.path() / "p.svg";
}

// Loading is where the viewBox is read; what it gives must be a real size.
void load(const std::string& svg) {
  std::ofstream(pictureFile(), std::ios::binary | std::ios::trunc) << svg;
  try {
    auto art = stage::VectorArt::load(pictureFile());
    auto box = art->viewBox();
    if (box.empty() || !std::isfinite(box.w) || !std::isfinite(box.h)) std::abort();
  } catch (const stage::AssetError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // The cut-out comes from the end of the input, so that a plain picture
  // as a seed is mostly picture.
  stage::Rect box{in.ConsumeIntegralInRange<int>(-64, 64) / 4.0, in.ConsumeIntegralInRange<int>(-64, 64) / 4.0,
                  in.ConsumeIntegralInRange<int>(1, 4096) / 8.0, in.ConsumeIntegralInRange<int>(1, 4096) / 8.0};
  std::string svg = in.ConsumeRemainingBytesAsString();

  std::string folded = stage::render::foldShapeOpacity(svg);
  (void)stage::render::composites(svg);
  (void)stage::render::composites(folded);

  if (auto cut = stage::render::withViewBox(folded, box)) {
    // Cutting again with the same box changes nothing more.
    auto again = stage::render::withViewBox(*cut, box);
    if (!again || *again != *cut) std::abort();
  }
  load(svg);
  return 0;
}
