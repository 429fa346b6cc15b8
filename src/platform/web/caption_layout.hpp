#pragma once
#include <string>
#include <vector>

#include "stage/clip.hpp"

namespace platform::web {

// A caption laid out for the canvas: lines the browser shapes and orders,
// placed by the game's own rules (where lines may break, the largest size
// that fits, lines centred in the box with no ink cut).
struct CaptionLine {
  std::string text;
  double x = 0, baseline = 0;  // pixels from the box's top left
  bool rtl = false;
};
struct CaptionLayout {
  int px = 1;  // font size in pixels
  bool bold = false;
  std::vector<CaptionLine> lines;
};

// `w` by `h` pixels at `scale` pixels per design unit.
CaptionLayout layoutCaption(const stage::TextContent& text, double scale, int w, int h);

}  // namespace platform::web
