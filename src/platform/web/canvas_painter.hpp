#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "stage/clip.hpp"
#include "stage/vector_art.hpp"

namespace platform::web {

// Walks the display list and hands what it shows to the page's canvas: each
// picture with its matrix in canvas pixels (the page rasterises the SVG at
// that scale and caches it), captions laid out here and drawn with canvas
// text, glowing subtrees through a layer. The stage is stretched to fill
// the canvas, as on the desktop.
class CanvasPainter {
 public:
  // Draws the frame; true while the page still prepares sharper pictures,
  // so that the next frame must be drawn although nothing moved.
  bool draw(const stage::Clip& root);

 private:
  struct Frame {
    stage::Affine m;
    double alpha = 1;
  };
  void drawNode(const stage::Clip& c, const Frame& parent);
  void drawOwn(const stage::Clip& c, const Frame& f);
  void drawGlowing(const stage::Clip& c, const Frame& f);
  void drawArt(const std::shared_ptr<const stage::VectorArt>& art, const Frame& f);
  void drawText(const stage::TextContent& t, const Frame& f);
  int artId(const std::shared_ptr<const stage::VectorArt>& art);

  std::map<std::weak_ptr<const stage::VectorArt>, int, std::owner_less<>> ids_;
  stage::Rect out_;
  double outScaleX_ = 1, outScaleY_ = 1;
};

}  // namespace platform::web
