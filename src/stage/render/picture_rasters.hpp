#pragma once
#include <cstdint>
#include <vector>

#include "stage/geometry.hpp"
#include "stage/render/raster_worker.hpp"
#include "stage/render/texture.hpp"

namespace stage::render {

struct RasterEntry {
  RasterKey key;
  Rect region;  // what it shows, in viewBox units
  CachedTexture tex;
};

// The rasters kept of one picture (a VectorArt, or a flattened layer), at
// the scales and parts of it that frames have drawn: one that covers what a
// frame sees is drawn as it is; else the nearest in scale stands in while
// the worker makes the exact one.
struct PictureRasters {
  std::vector<RasterEntry> rasters;
  std::vector<RasterKey> failed;  // sizes the picture could not be drawn at
  std::uint64_t lastShown = 0;  // the last frame whose display list held it, on screen or not

  // A raster that holds every pixel of `needed`.
  RasterEntry* exact(const RasterKey& needed);
  bool holds(const RasterKey& key) const;
  bool hasFailed(const RasterKey& key) const;
  // Keeps the last few sizes that could not be drawn, so that a picture
  // broken at some scale is not tried again every frame.
  void rememberFailed(const RasterKey& key);
  // The cached raster closest in scale that shows all of `seen`.
  RasterEntry* bestStandIn(const Rect& seen, double fullW);
  // The raster a picture's zooms fall back on.
  const RasterEntry* latestWhole() const;
};

}  // namespace stage::render
