#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "stage/asset_error.hpp"
#include "stage/vector_art.hpp"
#include "stage_fixture.hpp"
#include "temp_dir.hpp"

namespace {

Uint32 pixelAt(SDL_Surface* s, int x, int y) {
  return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

}  // namespace

TEST(VectorArt, DrawsNothingOutsideItsViewBoxEvenWhenAskedForMore) {
  // A tile cut from a larger drawing: its shapes run past the viewBox.
  auto art = stage::VectorArt::load(testing_support::stageArtDir() / "tile.svg");
  ASSERT_EQ(art->viewBox().w, 20);
  // The region reaches 10 units past each side of the 20-unit tile, 4 px a unit.
  auto s = art->render({-10, -10, 40, 40}, 160, 160);
  ASSERT_TRUE(s);
  struct Probe {
    int x, y;
    bool ink;
  };
  const Probe probes[] = {{80, 80, true}, {42, 42, true}, {117, 117, true},
                          {20, 80, false}, {80, 20, false}, {140, 140, false}, {150, 10, false}};
  for (auto& p : probes) {
    Uint32 alpha = pixelAt(s.get(), p.x, p.y) >> 24;
    if (p.ink) EXPECT_GT(alpha, 200u) << p.x << "," << p.y;
    else EXPECT_EQ(alpha, 0u) << p.x << "," << p.y;
  }
}

TEST(VectorArt, APictureFarBeyondAnyOfTheGamesIsRefusedAtLoadNamingItsFileAndTheBound) {
  testing_support::TempDir tmp;
  const auto file = tmp.path() / "huge.svg";
  {
    // A valid picture, swollen by shapes no one sees.
    std::ofstream out(file);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">\n";
    const std::string shape = "<rect x=\"1\" y=\"1\" width=\"1\" height=\"1\" opacity=\"0\"/>\n";
    for (std::size_t written = 0; written < (std::size_t{6} << 20); written += shape.size()) out << shape;
    out << "</svg>\n";
  }
  try {
    stage::VectorArt::load(file);
    FAIL() << "a picture of " << std::filesystem::file_size(file) << " bytes was taken";
  } catch (const stage::AssetError& e) {
    EXPECT_EQ(e.file(), file.string());
    EXPECT_NE(std::string(e.what()).find("bytes"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(std::to_string(stage::VectorArt::kMaxFileBytes)), std::string::npos)
        << e.what();
  }
  // One of the game's own sizes loads as before.
  EXPECT_NO_THROW(stage::VectorArt::load(testing_support::stageArtDir() / "tile.svg"));
}
