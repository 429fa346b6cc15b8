#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "stage/clip.hpp"

namespace stage::render {

// A running hash of what a cached texture was drawn from: the caption cache
// keys on it, and a layer or a glow compares it with the last frame's to
// know whether its raster still shows the subtree. Collisions would show a
// stale picture, so every field that changes the pixels goes in.
struct ContentHash {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  void add(std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  void add(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    add(bits);
  }
  void add(const void* p) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
  void add(const std::string& s) { add(static_cast<std::uint64_t>(std::hash<std::string>{}(s))); }
  void add(Color c) { add(static_cast<std::uint64_t>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a); }
  void add(const TextStyle& s) {
    add(s.font);
    add(s.size);
    add(s.color);
    add(static_cast<std::uint64_t>(s.align));
    add(s.boxW);
    add(s.boxH);
    add(static_cast<std::uint64_t>(s.bold) << 1 | static_cast<std::uint64_t>(s.wrap));
  }
};

}  // namespace stage::render
