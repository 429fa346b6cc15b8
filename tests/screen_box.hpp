#pragma once
// What a player sees of a clip: the box of its opaque pixels on a 1280 x 720
// screen, the size the art is held to (at least 20 px on the shorter side in
// the room where it lies, 44 px where it is tapped, clear of the strip).
#include <algorithm>
#include <sstream>
#include <string>

#include "engine_fixture.hpp"

namespace engine_testing {

struct ScreenBox {
  double x = 0, y = 0, w = 0, h = 0;
  double shorter() const { return std::min(w, h); }
  double bottom() const { return y + h; }
};

// The stage is 1147 x 659 design units, stretched over the screen.
inline ScreenBox screenBox(LevelGame& g, const std::string& path) {
  const auto answer = g.automation->execute("get " + path + ".drawn");
  ScreenBox b;
  if (!answer.ok) return b;
  std::istringstream in(answer.text);
  in >> b.x >> b.y >> b.w >> b.h;
  const double sx = 1280.0 / 1147.0, sy = 720.0 / 659.0;
  return {b.x * sx, b.y * sy, b.w * sx, b.h * sy};
}

inline bool hittable(LevelGame& g, const std::string& path) {
  return g.automation->execute("hittable " + path).text == "true";
}

}  // namespace engine_testing
