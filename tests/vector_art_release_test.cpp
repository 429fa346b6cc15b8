// Pictures let go of what parsing made of them (documents, hit masks) and
// make it again when next used: the same pixels and the same hit answers
// afterwards, a broken picture still reported once, a draw under way on
// another thread untouched, and the renderer releasing what left the screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "stage/asset_error.hpp"
#include "stage/clip.hpp"
#include "stage/renderer.hpp"
#include "stage/vector_art.hpp"
#include "temp_dir.hpp"

namespace {

using stage::VectorArt;

const std::filesystem::path kData = std::filesystem::path(AFTERHOURS_TEST_DATA) / "render";

std::vector<std::uint32_t> pixels(const SDL_Surface& s) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * s.pitch);
    out.insert(out.end(), row, row + s.w);
  }
  return out;
}

std::vector<std::uint32_t> drawn(const VectorArt& art, int w, int h) {
  auto s = art.render(art.viewBox(), w, h);
  return s ? pixels(*s) : std::vector<std::uint32_t>{};
}

// Hit answers on a grid over the picture and a little past it.
std::vector<bool> hits(const VectorArt& art) {
  std::vector<bool> out;
  const stage::Rect vb = art.viewBox();
  for (double y = vb.y - 3; y < vb.bottom() + 3; y += vb.h / 37)
    for (double x = vb.x - 3; x < vb.right() + 3; x += vb.w / 37) out.push_back(art.opaqueAt({x, y}));
  return out;
}

std::shared_ptr<VectorArt> written(const testing_support::TempDir& dir, const std::string& name,
                                   const std::string& svg) {
  std::ofstream(dir.path() / name) << svg;
  return VectorArt::load(dir.path() / name);
}

// A ring whose translucent shapes the renderer draws through the cheaper
// form of the text (opacity folded into the fill), beside one drawn as written.
constexpr const char* kFoldedRing = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200">
  <path fill-rule="evenodd" fill="#3060c0" opacity="0.8"
        d="M 10 100 A 90 90 0 1 0 190 100 A 90 90 0 1 0 10 100 Z
           M 50 100 A 50 50 0 1 0 150 100 A 50 50 0 1 0 50 100 Z"/>
  <circle cx="100" cy="100" r="20" fill="#c03030" opacity="0.5"/>
</svg>
)";

TEST(VectorArtRelease, APictureReleasedAndUsedAgainDrawsAndHitsTheSame) {
  testing_support::TempDir dir;
  struct Case {
    const char* name;
    std::shared_ptr<VectorArt> art;
  };
  for (const auto& c : {Case{"as written", VectorArt::load(kData / "ring.svg")},
                        Case{"folded", written(dir, "folded.svg", kFoldedRing)}}) {
    SCOPED_TRACE(c.name);
    const auto picture = drawn(*c.art, 160, 160);
    const auto answers = hits(*c.art);
    ASSERT_FALSE(picture.empty());
    ASSERT_NE(std::count(answers.begin(), answers.end(), true), 0);
    for (int round = 0; round < 2; ++round) {
      EXPECT_NE(c.art->release(), nullptr) << "it held its document and mask";
      EXPECT_EQ(c.art->release(), nullptr) << "nothing left to drop";
      EXPECT_EQ(hits(*c.art), answers);
      EXPECT_EQ(drawn(*c.art, 160, 160), picture);
    }
  }
}

TEST(VectorArtRelease, ABrokenPictureParsedAgainIsReportedOnceWithItsLine) {
  auto art = VectorArt::load(kData / "broken.svg");
  testing::internal::CaptureStderr();
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(art->render(art->viewBox(), 8, 8), nullptr);
    EXPECT_FALSE(art->opaqueAt({5, 5}));
    art->release();
  }
  const std::string said = testing::internal::GetCapturedStderr();
  const auto first = said.find("broken.svg:3:");
  EXPECT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find("broken.svg", first + 1), std::string::npos) << said;
  try {
    art->check();
    ADD_FAILURE() << "a broken picture checked fine after a release";
  } catch (const stage::AssetError& e) {
    EXPECT_EQ(e.line(), 3);
  }
}

// Cheaper painting must not make a broken tag parse: the picture would draw
// in the game while the asset check passed it by, or the other way round.
TEST(VectorArtRelease, FoldingOpacityLeavesATagThatDoesNotParseAsItIs) {
  testing_support::TempDir dir;
  struct Case {
    const char* name;
    const char* shape;
  };
  for (auto c : {Case{"attributes without a space between", R"(<rect width="4"height="4" fill="red" opacity="0.5"/>)"},
                 Case{"an attribute twice", R"(<rect width="4" height="4" fill="red" fill-opacity="1" fill-opacity="1" opacity="0.5"/>)"}}) {
    SCOPED_TRACE(c.name);
    auto art = written(dir, "bad.svg",
                       std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\">\n\n  ") + c.shape +
                           "\n</svg>\n");
    try {
      art->check();
      ADD_FAILURE() << "parsed";
    } catch (const stage::AssetError& e) {
      EXPECT_EQ(e.line(), 3) << e.what();
    }
  }
}

TEST(VectorArtRelease, ADrawOnAnotherThreadKeepsItsDocumentThroughReleases) {
  auto art = VectorArt::load(kData / "ring.svg");
  const auto expected = drawn(*art, 120, 120);
  std::atomic<bool> done = false;
  std::atomic<int> mismatches = 0, draws = 0;
  {
    std::vector<std::jthread> drawers;
    for (int t = 0; t < 2; ++t)
      drawers.emplace_back([&] {
        for (int i = 0; i < 25; ++i) {
          if (drawn(*art, 120, 120) != expected) ++mismatches;
          ++draws;
        }
      });
    std::jthread releaser([&] {
      while (!done) art->release();
    });
    drawers.clear();
    done = true;
  }
  EXPECT_EQ(draws, 50);
  EXPECT_EQ(mismatches, 0);
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// A picture on show keeps what it parsed; taken off the display list (or
// hidden) for a few seconds of frames it lets go, and shown again it comes
// back as it was.
TEST(VectorArtRelease, TheRendererReleasesPicturesGoneFromTheScreen) {
  std::unique_ptr<SDL_Surface, SurfaceFree> surface(SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888));
  std::unique_ptr<SDL_Renderer, RendererFree> sdl(SDL_CreateSoftwareRenderer(surface.get()));
  stage::Renderer renderer(sdl.get(), [](const stage::TextContent&, double) { return stage::SurfacePtr(); });
  auto root = std::make_shared<stage::Clip>();
  auto ring = std::make_shared<stage::Clip>();
  auto art = VectorArt::load(kData / "ring.svg");
  ring->setContent(stage::GraphicContent{art});
  root->addChild(ring);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) renderer.draw(*root, 400, 300);
    renderer.flush();
  };

  frames(1);
  const auto first = pixels(*surface);
  // On screen, or moved out of view, it is part of the screen.
  ring->setPosition(2000, 0);
  frames(400);
  ring->setPosition(0, 0);
  EXPECT_NE(art->release(), nullptr) << "released while on show";
  frames(1);
  EXPECT_EQ(pixels(*surface), first);

  for (bool hide : {true, false}) {
    SCOPED_TRACE(hide ? "hidden" : "removed");
    frames(1);
    ASSERT_TRUE(art->opaqueAt({100, 30}));  // a mask, and the document it was drawn with, to hold
    if (hide) ring->setVisible(false);
    else root->removeChild(ring);
    frames(400);
    EXPECT_EQ(art->release(), nullptr) << "still held after 400 frames away";
    if (hide) ring->setVisible(true);
    else root->addChild(ring);
    frames(1);
    EXPECT_EQ(pixels(*surface), first);
    EXPECT_TRUE(art->opaqueAt({100, 30}));
    EXPECT_FALSE(art->opaqueAt({100, 100}));
  }
}

}  // namespace
