#pragma once
#include <cstdint>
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

// One SVG picture, parsed when needed and drawn at whatever scale it is
// shown. Its local coordinates are the SVG's viewBox units.
class VectorArt {
 public:
  // Far beyond any picture of the game (the largest is some 50 KB): a file
  // this big would stall the first draw for seconds and take gigabytes.
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{4} << 20;

  // Reads the file and its viewBox; the picture itself is parsed when it is
  // first drawn or hit-tested, so that a game of many pictures starts at
  // once. Throws AssetError naming the file (line 0 when the parser gives
  // none) for a file that cannot be read or has no size; a picture broken
  // further in is reported, with its line, when it is first needed.
  static std::shared_ptr<VectorArt> load(const std::filesystem::path& file);
  // As load, but null where there is no regular file (nothing, a folder, a
  // device, a name the system refuses to look up), so that a caller can
  // tell a missing picture from a broken one.
  static std::shared_ptr<VectorArt> loadIfFile(const std::filesystem::path& file);
  // Parses the picture now: throws the AssetError a later use would report.
  void check() const;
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
  // Gives the picture its hit mask from `whole`, a render of its whole
  // viewBox just made for the screen, which spares drawing it once more for
  // the mask. Does nothing when it has a mask or `whole` is coarser than one.
  void maskFrom(const SDL_Surface& whole) const;
  // Drops what drawing and hit testing made from the picture's text (its
  // parsed documents and hit mask): the next use parses the text again. A
  // draw under way on another thread keeps its document until it ends.
  // Returns what was dropped, null when nothing was held; freeing it takes
  // a while, so the caller may let another thread do it.
  std::shared_ptr<void> release() const;

 private:
  VectorArt();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace stage
