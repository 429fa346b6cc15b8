#pragma once
#include <memory>
#include <vector>

#include "stage/geometry.hpp"
#include "stage/vector_art.hpp"

namespace stage::render {

// One picture of a subtree that is drawn as a single raster (a room with
// everything in it, say): copying one opaque raster costs the software
// renderer a fraction of what blending every picture of the room costs,
// above all while a zoom scales them all.
struct LayerPiece {
  std::shared_ptr<const VectorArt> art;
  Affine toGrid;  // the picture's viewBox units -> pixels of the layer's full grid
  double alpha = 1;
};

// Paints the pieces, back to front, into the part [x0, x1) x [y0, y1) of the
// layer's pixel grid, as the renderer would draw them one by one: straight
// alpha ARGB8888, like VectorArt::render. A picture placed without rotation
// is drawn straight onto the grid's pixels; a turned one is drawn at its own
// scale and resampled. Null when the raster or one of its pictures could
// not be made.
SurfacePtr composeLayer(const std::vector<LayerPiece>& pieces, int x0, int y0, int x1, int y1);

}  // namespace stage::render
