#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "stage/geometry.hpp"

struct SDL_Surface;

namespace stage {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// One SVG picture, parsed once and drawn at whatever scale it is shown.
// Its local coordinates are the SVG's viewBox units.
class VectorArt {
 public:
  // Throws AssetError naming the file (line 0 when the parser gives none).
  static std::shared_ptr<VectorArt> load(const std::filesystem::path& file);
  ~VectorArt();
  VectorArt(const VectorArt&) = delete;
  VectorArt& operator=(const VectorArt&) = delete;

  const std::filesystem::path& file() const;
  Rect viewBox() const;
  // Draws the part `region` of the picture (viewBox units) into a new ARGB8888
  // surface of `pixelW` by `pixelH`, mapping region to the whole surface.
  // Safe to call from a worker thread, one call at a time per picture or many.
  SurfacePtr render(const Rect& region, int pixelW, int pixelH) const;
  // True when the picture is not transparent at local point `p`.
  bool opaqueAt(Point p) const;

 private:
  VectorArt();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace stage
