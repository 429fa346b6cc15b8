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

bool fullyOpaque(const SDL_Surface& s) {
  const auto* base = static_cast<const std::uint8_t*>(s.pixels);
  for (int y = 0; y < s.h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * s.pitch);
    std::uint32_t all = 0xFF000000u;
    for (int x = 0; x < s.w; ++x) all &= row[x];
    if ((all & 0xFF000000u) != 0xFF000000u) return false;
  }
  return true;
}

}  // namespace stage::render
