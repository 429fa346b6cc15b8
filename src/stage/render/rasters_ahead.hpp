#pragma once
#include <memory>

#include "stage/render/raster_worker.hpp"
#include "stage/renderer.hpp"
#include "stage/vector_art.hpp"

namespace stage {

// One raster made ahead, for the renderer to take in place of drawing it.
struct RastersAhead::Made {
  std::shared_ptr<const VectorArt> art;  // keeps the key's picture the same one
  render::RasterKey key;
  render::Raster raster;
};

}  // namespace stage
