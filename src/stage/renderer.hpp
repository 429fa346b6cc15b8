#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "stage/clip.hpp"
#include "stage/stage_format.hpp"
#include "stage/vector_art.hpp"

struct SDL_Renderer;

namespace stage {

class TextEngine;

// The rasters that a first draw of a display list at a given output size
// will want, made ahead on any thread: at the start, while the window's
// renderer is being made (on a software GL most of the wait), rather than
// after it. A renderer given them uses them in place of rasterising on the
// spot; those its first frame does not use are dropped.
class RastersAhead {
 public:
  RastersAhead();
  ~RastersAhead();
  RastersAhead(RastersAhead&&) noexcept;
  RastersAhead& operator=(RastersAhead&&) noexcept;
  // Rasterises what is on show below `root`, a stage of `stage` stretched
  // over pixelW by pixelH. A picture that cannot be drawn is left for the
  // frame that draws it to report.
  static RastersAhead make(const Clip& root, int pixelW, int pixelH, const StageFormat& stage = {});
  std::size_t count() const;

  struct Made;

 private:
  friend class Renderer;
  std::vector<Made> made_;
};

// Draws the display list with an SDL renderer. Vector art is rasterised at
// the scale it is shown and cached; a frame only composites cached pictures.
// On the software renderer a big subtree of pictures (a room and what is in
// it) is also cached as one raster, so that a zoom or a slide of it costs
// one copy a frame. Sharper rasters are made on a worker thread while
// scaled stand-ins are shown. Pictures that have left the display list for
// a while let go of what parsing made of them.
class Renderer {
 public:
  Renderer(SDL_Renderer* sdl, TextEngine& text);
  // Whatever turns a caption into a picture of boxW*scale by boxH*scale
  // pixels; the TextEngine in the game, something simpler in tests and tools.
  using CaptionPainter = std::function<SurfacePtr(const TextContent&, double scale)>;
  Renderer(SDL_Renderer* sdl, CaptionPainter captions);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The stage whose units `root` is drawn in; the default format's until set.
  void setStage(const StageFormat& stage);
  // Draws `root` (stage units) to an output of pixelW by pixelH, stretched
  // to fill it. Does not present.
  void draw(const Clip& root, int pixelW, int pixelH);
  // Rasters made ahead for the next draw (see RastersAhead).
  void useAhead(RastersAhead ahead);
  // Pictures still being prepared (a sharper raster of a zoom's end view).
  bool busy() const;
  // Finishes the pictures being prepared now; the next draw shows them. For
  // a screenshot: draw, then while busy(), flush and draw again.
  void flush();
  std::size_t cachedBytes() const;
  // Hard bound of the raster cache for an output of the stage's size in
  // pixels, scaled with the output's pixels. Below it the cache keeps what the last frames drew and
  // a margin of older rasters, so that a screen left behind goes once
  // another has been shown for a while; least recently drawn pictures go
  // first. A frame keeps what it draws even when that alone exceeds the bound.
  void setCacheLimit(std::size_t bytes);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace stage
