#pragma once
#include <SDL_rect.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "stage/geometry.hpp"
#include "stage/render/layer.hpp"
#include "stage/vector_art.hpp"

namespace stage::render {

// Which raster of a picture: the whole picture drawn at fullW x fullH pixels,
// or the part [x0, x1) x [y0, y1) of that pixel grid. The picture is a
// VectorArt, or a layer of several (then `version` tells its contents apart).
struct RasterKey {
  const void* picture = nullptr;
  int fullW = 0, fullH = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::uint64_t version = 0;
  bool operator==(const RasterKey&) const = default;
  bool whole() const { return x0 == 0 && y0 == 0 && x1 == fullW && y1 == fullH; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

enum class Urgency {
  Shown,   // a stand-in is on screen until it comes
  Spare,   // may be wanted later; waits for everything shown
};

struct RasterJob {
  std::shared_ptr<const VectorArt> art;  // a picture's raster, or
  std::shared_ptr<const std::vector<LayerPiece>> layer;  // a layer's, when set
  RasterKey key;
  // Who asked: a newer request from the same asker for the same picture
  // replaces one not yet started, so a zoom queues one view, not every frame.
  // Only compared, never followed.
  const void* asker = nullptr;
  Urgency urgency = Urgency::Shown;
};

// Pixels of a locked texture of the main thread that a finished raster may
// be written into, so that the main thread need not copy it.
struct Landing {
  std::uint64_t id = 0;
  void* pixels = nullptr;
  int pitch = 0, w = 0, h = 0;
  long leastPixels = 0;  // smaller rasters are not worth a landing
};

struct RasterResult {
  RasterJob job;
  // The raster; or null, when it could not be drawn at that size or when it
  // was written into the top left w x h pixels of the landing `landed`.
  SurfacePtr surface;
  std::uint64_t landed = 0;
  int w = 0, h = 0;
  bool opaque = false;
  SDL_Rect core{};  // render::solidCore of a raster that is not opaque
  int waited = 0;   // frames the main thread has kept it waiting for a texture
};

// A raster as the renderer keeps it: sealed where it is opaque, with the
// solid core of one that is not.
struct Raster {
  SurfacePtr surface;  // null when it could not be drawn
  bool opaque = false;
  SDL_Rect core{};
};
Raster finishRaster(SurfacePtr surface);
// The raster of `art` for `key`. One of the whole picture also gives the
// picture its hit mask, which spares drawing it again when the pointer
// first reaches it. Any thread.
Raster rasterOf(const VectorArt& art, const RasterKey& key);

// Rasterises pictures on a thread of its own. It only calls VectorArt::render
// (and composes layers from what that returns); textures are made by the
// main thread from the surfaces it hands back.
class RasterWorker {
 public:
  RasterWorker();
  ~RasterWorker();
  RasterWorker(const RasterWorker&) = delete;
  RasterWorker& operator=(const RasterWorker&) = delete;

  // A job for a raster already queued or being drawn is dropped.
  void request(RasterJob job);
  std::vector<RasterResult> takeFinished();
  // Freeing a big raster returns its pages to the system, which costs the
  // thread that does it a good part of a millisecond: the worker does it.
  void discard(SurfacePtr surface);
  // The same for anything else whose freeing takes a while (what a picture
  // released).
  void discard(std::shared_ptr<void> remains);
  // A finished raster that fits, and is not too small for it, is written
  // into the landing rather than handed back as a surface.
  void offer(Landing landing);
  // The landings not written into yet, which the worker will not touch again.
  std::vector<std::uint64_t> retract();
  // Work queued, being drawn, or finished and not yet taken.
  bool busy() const;
  // Returns once nothing is queued or being drawn.
  void waitIdle();

 private:
  void run(std::stop_token stop);

  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::condition_variable idle_;
  std::deque<RasterJob> queue_;
  std::optional<RasterKey> running_;
  std::vector<RasterResult> finished_;
  std::vector<SurfacePtr> spent_;
  std::vector<std::shared_ptr<void>> spentRemains_;
  std::vector<Landing> landings_;
  std::jthread thread_;  // last, so it is joined before the queues go
};

// The pixel rectangle of the picture's viewBox that a key stands for, in
// viewBox units.
Rect regionOf(const Rect& viewBox, const RasterKey& key);

}  // namespace stage::render
