#include <SDL.h>
#include <gtest/gtest.h>

#include "stage/vector_art.hpp"
#include "stage_fixture.hpp"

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
