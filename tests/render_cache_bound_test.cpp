// The raster cache's bound: what the current screen drew lately stays, older
// textures up to a margin, and a screen left behind goes once another has
// been shown for a while.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "stage/clip.hpp"
#include "stage/render/cache_bound.hpp"
#include "stage/renderer.hpp"
#include "stage/vector_art.hpp"

namespace {

using stage::render::CacheBudget;
using stage::render::CacheItem;

constexpr std::size_t kMB = std::size_t{1} << 20;

struct DropCase {
  const char* name;
  std::vector<CacheItem> items;
  std::size_t spare;
  std::uint64_t frame;
  CacheBudget budget;
  std::vector<std::size_t> dropped;  // in the order they go
};

TEST(CacheBound, DropsScreensGoneByFirst) {
  // 10 recent frames; frame 100 is the one being drawn.
  const CacheBudget roomy{100 * kMB, 4 * kMB, 10};
  const CacheBudget tight{10 * kMB, 4 * kMB, 10};
  const DropCase cases[] = {
      {"within the margin nothing goes", {{3 * kMB, 100, false}, {4 * kMB, 20, false}}, 0, 100, roomy, {}},
      {"the oldest of a screen gone by goes first",
       {{3 * kMB, 100, false}, {3 * kMB, 30, false}, {3 * kMB, 20, false}, {3 * kMB, 40, false}},
       0, 100, roomy, {2, 1}},
      {"a stand-in goes after plain rasters, however old",
       {{3 * kMB, 100, false}, {3 * kMB, 10, true}, {3 * kMB, 50, false}, {3 * kMB, 60, false}},
       0, 100, roomy, {2, 3}},
      {"spare textures count against the bound", {{3 * kMB, 100, false}, {2 * kMB, 50, false}, {2 * kMB, 60, false}},
       3 * kMB, 100, roomy, {1, 2}},
      {"what this screen drew lately stays below the hard bound",
       {{3 * kMB, 100, false}, {3 * kMB, 95, false}, {3 * kMB, 92, false}}, 0, 100, roomy, {}},
      {"past the hard bound lately drawn ones go too, oldest first",
       {{4 * kMB, 100, false}, {4 * kMB, 95, false}, {4 * kMB, 92, false}, {4 * kMB, 30, false}},
       0, 100, tight, {3, 2}},
      {"what this frame draws stays even past the hard bound", {{8 * kMB, 100, false}, {8 * kMB, 100, true}}, 0, 100,
       tight, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stage::render::itemsToDrop(c.items, c.spare, c.frame, c.budget), c.dropped) << c.name;
    std::size_t kept = c.spare;
    for (std::size_t i = 0; i < c.items.size(); ++i)
      if (std::find(c.dropped.begin(), c.dropped.end(), i) == c.dropped.end()) kept += c.items[i].bytes;
    std::size_t thisFrame = 0;
    for (const auto& item : c.items)
      if (item.lastUse >= c.frame) thisFrame += item.bytes;
    EXPECT_LE(kept, std::max(stage::render::cacheBound(c.items, c.frame, c.budget), thisFrame + c.spare)) << c.name;
  }
}

// ---------------------------------------------------------------- renderer

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

constexpr int kW = 1147, kH = 659;

// Screens one after another, each a picture of its own zoomed 12x, as the
// close-ups of a level are; the hard bound is raised out of the way so that
// only the screens decide.
class Screens {
 public:
  Screens()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)),
        sdl_(SDL_CreateSoftwareRenderer(surface_.get())),
        renderer_(sdl_.get(), stage::Renderer::CaptionPainter{}) {
    renderer_.setCacheLimit(256 * kMB);
  }
  // A new picture object each time: its rasters are its own.
  static stage::ClipPtr screen() {
    auto root = std::make_shared<stage::Clip>();
    auto room = std::make_shared<stage::Clip>();
    room->setContent(stage::GraphicContent{
        stage::VectorArt::load(std::filesystem::path(AFTERHOURS_TEST_DATA) / "render" / "square.svg")});
    room->setScale(12);
    root->addChild(room);
    return root;
  }
  // Shown for `frames` frames, its crisp rasters in from the second on.
  void show(const stage::Clip& root, int frames) {
    renderer_.draw(root, kW, kH);
    renderer_.flush();
    for (int i = 1; i < frames; ++i) renderer_.draw(root, kW, kH);
  }
  bool redAt(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) < 40;
  }
  stage::Renderer& renderer() { return renderer_; }

 private:
  std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
  std::unique_ptr<SDL_Renderer, RendererFree> sdl_;
  stage::Renderer renderer_;
};

TEST(RendererCache, LetsScreensGoneByGo) {
  Screens s;
  std::vector<stage::ClipPtr> shown;
  std::vector<std::size_t> held;  // after each screen
  for (int i = 0; i < 10; ++i) {
    shown.push_back(Screens::screen());
    s.show(*shown.back(), 40);
    EXPECT_TRUE(s.redAt(600, 400)) << "screen " << i;
    held.push_back(s.renderer().cachedBytes());
  }
  // The second screen adds its own rasters to the first one's, well within
  // the margin; the screens after it would each add as much again if the
  // cache kept them all, but it keeps the last one and a margin of those
  // before.
  const std::size_t screen = held[1] - held[0];
  ASSERT_GT(screen, 2 * kMB);
  EXPECT_LT(held.back(), held[3] + screen) << "ten screens held " << held.back() << " bytes";
}

TEST(RendererCache, KeepsTheScreenJustLeft) {
  Screens s;
  auto room = Screens::screen(), closeUp = Screens::screen();
  s.show(*room, 40);
  s.show(*closeUp, 40);
  // Back to the room: its rasters are still there, nothing to prepare.
  s.renderer().draw(*room, kW, kH);
  EXPECT_FALSE(s.renderer().busy());
  EXPECT_TRUE(s.redAt(600, 400));
}

}  // namespace
