#include "stage/render/pixels.hpp"

#include <SDL.h>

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

}  // namespace stage::render
