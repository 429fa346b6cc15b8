/*
 * Prepares finished 32-bit ARGB rasters for cheap drawing, in place and row by row through the
 * surface's byte pitch. Colours are first turned to straight alpha; then a nearly opaque raster
 * can be sealed, and one that is not opaque can be searched for its largest solid rectangle.
 * Sealing raises alpha without touching colour, so it belongs after the conversion: premultiplied
 * seam pixels would come out too dark.
 */
#include "stage/render/pixels.hpp"

#include <SDL.h>

#include <vector>

namespace stage::render {

void unpremultiply(SDL_Surface& s) {
  auto* base = static_cast<std::uint8_t*>(s.pixels);
  for (int y = 0; y < s.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * s.pitch);
    for (int x = 0; x < s.w; ++x) {
      std::uint32_t p = row[x];
      std::uint32_t a = p >> 24;
      // Solid and empty pixels are the vast majority and need nothing.
      if (a == 255 || a == 0) continue;
      auto channel = [&](int shift) {
        std::uint32_t c = (p >> shift) & 0xFF;
        // Adding a / 2 rounds to nearest: c = 64 at a = 128 gives 128. The clamp keeps a colour
        // larger than its alpha from spilling into the neighbouring channel.
        std::uint32_t v = (c * 255 + a / 2) / a;
        return (v > 255 ? 255u : v) << shift;
      };
      row[x] = (a << 24) | channel(16) | channel(8) | channel(0);
    }
  }
}

bool sealOpaque(SDL_Surface& s) {
  // Where three or four fills meet in one pixel the coverage left can drop
  // to about two thirds; less than that is paint meant to be see-through.
  constexpr std::uint32_t kSeamAlpha = 150;
  const std::size_t allowed = static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h) / 10;
  std::size_t seams = 0;
  auto* base = static_cast<std::uint8_t*>(s.pixels);
  auto rowOf = [&](int y) { return reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * s.pitch); };
  // This pass only reads, so a refused raster is left untouched. It stops at the first pixel that
  // is too clear or goes past the allowed tenth, which is 2000 pixels for 200 x 100.
  for (int y = 0; y < s.h; ++y) {
    const std::uint32_t* row = rowOf(y);
    for (int x = 0; x < s.w; ++x) {
      std::uint32_t a = row[x] >> 24;
      if (a == 255) continue;
      if (a < kSeamAlpha || ++seams > allowed) return false;
    }
  }
  if (seams == 0) return true;
  for (int y = 0; y < s.h; ++y) {
    std::uint32_t* row = rowOf(y);
    for (int x = 0; x < s.w; ++x) row[x] |= 0xFF000000u;
  }
  return true;
}

SDL_Rect solidCore(const SDL_Surface& s) {
  constexpr int kBlock = 8;
  constexpr int kLeastBlocks = 16;  // per side; below that blending costs little
  // Columns and rows that do not fill a block are left out: a width of 1003 gives 125 blocks, and
  // the last 3 columns never join the core.
  const int bw = s.w / kBlock, bh = s.h / kBlock;
  if (bw < kLeastBlocks || bh < kLeastBlocks) return {};
  const auto* base = static_cast<const std::uint8_t*>(s.pixels);
  std::vector<int> heights(static_cast<std::size_t>(bw), 0);  // solid blocks ending at this block row
  std::vector<char> solid(static_cast<std::size_t>(bw));
  std::vector<int> stack;
  long bestArea = 0;
  SDL_Rect best{};
  for (int by = 0; by < bh; ++by) {
    std::fill(solid.begin(), solid.end(), char{1});
    for (int y = by * kBlock; y < (by + 1) * kBlock; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * s.pitch);
      for (int bx = 0; bx < bw; ++bx) {
        if (!solid[static_cast<std::size_t>(bx)]) continue;
        for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x)
          if ((row[x] >> 24) != 255) {
            solid[static_cast<std::size_t>(bx)] = 0;
            break;
          }
      }
    }
    for (int bx = 0; bx < bw; ++bx) {
      auto i = static_cast<std::size_t>(bx);
      heights[i] = solid[i] ? heights[i] + 1 : 0;
    }
    // The largest rectangle under this row's histogram of heights.
    stack.clear();
    // The stack holds columns of rising height. A lower or equal column closes those before it,
    // and the extra column of height 0 closes the rest. Heights 2, 3, 1 yield areas 3, 4 and 3, so
    // the two columns of height 2 win.
    for (int bx = 0; bx <= bw; ++bx) {
      int h = bx < bw ? heights[static_cast<std::size_t>(bx)] : 0;
      while (!stack.empty() && heights[static_cast<std::size_t>(stack.back())] >= h) {
        int top = heights[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        int left = stack.empty() ? 0 : stack.back() + 1;
        long area = long(top) * (bx - left);
        if (area > bestArea) {
          bestArea = area;
          best = {left, by - top + 1, bx - left, top};
        }
      }
      stack.push_back(bx);
    }
  }
  // Measured in blocks: of 20 x 20 = 400, at least 134 must be solid.
  if (3 * bestArea < long(bw) * bh) return {};
  return {best.x * kBlock, best.y * kBlock, best.w * kBlock, best.h * kBlock};
}

}  // namespace stage::render
