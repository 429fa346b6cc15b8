#pragma once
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
#include "stage/vector_art.hpp"

namespace stage::render {

// Which raster of a picture: the whole picture drawn at fullW x fullH pixels,
// or the part [x0, x1) x [y0, y1) of that pixel grid.
struct RasterKey {
  const VectorArt* art = nullptr;
  int fullW = 0, fullH = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const RasterKey&) const = default;
  bool whole() const { return x0 == 0 && y0 == 0 && x1 == fullW && y1 == fullH; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

struct RasterJob {
  std::shared_ptr<const VectorArt> art;
  RasterKey key;
  // Who asked: a newer request from the same asker for the same picture
  // replaces one not yet started, so a zoom queues one view, not every frame.
  // Only compared, never followed.
  const void* asker = nullptr;
};

struct RasterResult {
  RasterJob job;
  SurfacePtr surface;  // null when the picture could not be drawn at that size
  bool opaque = false;
};

// Rasterises pictures on a thread of its own. It only calls VectorArt::render;
// textures are made by the main thread from the surfaces it hands back.
class RasterWorker {
 public:
  RasterWorker();
  ~RasterWorker();
  RasterWorker(const RasterWorker&) = delete;
  RasterWorker& operator=(const RasterWorker&) = delete;

  // A job for a raster already queued or being drawn is dropped.
  void request(RasterJob job);
  std::vector<RasterResult> takeFinished();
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
  std::jthread thread_;  // last, so it is joined before the queues go
};

// The pixel rectangle of the picture's viewBox that a key stands for, in
// viewBox units.
Rect regionOf(const Rect& viewBox, const RasterKey& key);

}  // namespace stage::render
