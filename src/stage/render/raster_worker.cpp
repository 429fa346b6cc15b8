/*
 * Turns vector pictures and layers into rasters on a background thread. Requests enter a queue
 * under the mutex; the loop takes one, draws it unlocked, and publishes a result holding either a
 * surface or the id of the landing it was copied into. The same thread frees discarded objects.
 * The mutex guards all the queues and the key of the running job, and is released for drawing,
 * copying and freeing so that callers are not held up.
 */
#include "stage/render/raster_worker.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

#include "stage/render/pixels.hpp"

namespace stage::render {

Raster finishRaster(SurfacePtr surface) {
  Raster r;
  if (!surface) return r;
  // Sealing decides whether a core is needed at all, and both steps must read the surface before
  // it is moved into the result.
  r.opaque = sealOpaque(*surface);
  if (!r.opaque) r.core = solidCore(*surface);
  r.surface = std::move(surface);
  return r;
}

Raster rasterOf(const VectorArt& art, const RasterKey& key) {
  SurfacePtr s = art.render(regionOf(art.viewBox(), key), key.width(), key.height());
  if (s && key.whole()) art.maskFrom(*s);  // before sealing, which may change alpha
  return finishRaster(std::move(s));
}

Rect regionOf(const Rect& vb, const RasterKey& k) {
  // Units per pixel of the full grid: a viewBox 200 wide at fullW = 400 gives 0.5, so x0 = 100
  // starts 50 units in. Neither full size may be 0.
  double kx = vb.w / k.fullW, ky = vb.h / k.fullH;
  return {vb.x + k.x0 * kx, vb.y + k.y0 * ky, k.width() * kx, k.height() * ky};
}

RasterWorker::RasterWorker() : thread_([this](std::stop_token st) { run(st); }) {}

RasterWorker::~RasterWorker() {
  thread_.request_stop();
  wake_.notify_all();
}

void RasterWorker::request(RasterJob job) {
  {
    std::lock_guard lock(mutex_);
    if (running_ && *running_ == job.key) return;
    for (auto& q : queue_) {
      if (q.key == job.key) {
        // `Shown` compares lower than `Spare`, so a repeated request can raise a queued job's
        // priority but not lower it.
        q.urgency = std::min(q.urgency, job.urgency);
        return;
      }
      // The newer view takes over the old one's place in the queue rather than going to the back.
      if (q.asker == job.asker && q.key.picture == job.key.picture) {
        q = std::move(job);
        return;
      }
    }
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

std::vector<RasterResult> RasterWorker::takeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void RasterWorker::discard(SurfacePtr surface) {
  if (!surface) return;
  {
    std::lock_guard lock(mutex_);
    spent_.push_back(std::move(surface));
  }
  wake_.notify_one();
}

void RasterWorker::discard(std::shared_ptr<void> remains) {
  if (!remains) return;
  {
    std::lock_guard lock(mutex_);
    spentRemains_.push_back(std::move(remains));
  }
  wake_.notify_one();
}

void RasterWorker::offer(Landing landing) {
  std::lock_guard lock(mutex_);
  landings_.push_back(landing);
}

// A landing the worker has already claimed is missing from these ids; its memory must stay valid
// until a result names it in `landed`.
std::vector<std::uint64_t> RasterWorker::retract() {
  std::lock_guard lock(mutex_);
  std::vector<std::uint64_t> ids;
  for (const auto& l : landings_) ids.push_back(l.id);
  landings_.clear();
  return ids;
}

bool RasterWorker::busy() const {
  std::lock_guard lock(mutex_);
  return !queue_.empty() || running_ || !finished_.empty();
}

void RasterWorker::waitIdle() {
  std::unique_lock lock(mutex_);
  // Finished results may still be waiting to be taken, unlike with `busy`.
  idle_.wait(lock, [&] { return queue_.empty() && !running_; });
}

void RasterWorker::run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (true) {
    if (!wake_.wait(lock, stop, [&] { return !queue_.empty() || !spent_.empty() || !spentRemains_.empty(); }))
      break;
    if (!spent_.empty() || !spentRemains_.empty()) {
      // Swapped out under the lock and destroyed without it, so a slow release does not block the
      // main thread's calls.
      std::vector<SurfacePtr> spent = std::exchange(spent_, {});
      std::vector<std::shared_ptr<void>> remains = std::exchange(spentRemains_, {});
      lock.unlock();
      spent.clear();
      remains.clear();
      lock.lock();
      continue;
    }
    // What is on screen as a stand-in goes first, oldest request first.
    auto next = std::find_if(queue_.begin(), queue_.end(), [](const RasterJob& j) { return j.urgency == Urgency::Shown; });
    // With Spare A, Shown B and Shown C queued, B is taken; A gets its turn once no Shown job is
    // left.
    if (next == queue_.end()) next = queue_.begin();
    RasterJob job = std::move(*next);
    queue_.erase(next);
    // Set under the same lock that removed the job, so `request` and `waitIdle` find it either
    // queued or running, with no gap between.
    running_ = job.key;
    lock.unlock();

    RasterResult result;
    try {
      Raster r;
      if (job.layer)
        r = finishRaster(composeLayer(*job.layer, job.key.x0, job.key.y0, job.key.x1, job.key.y1));
      else if (job.art)
        r = rasterOf(*job.art, job.key);
      result.surface = std::move(r.surface);
      result.opaque = r.opaque;
      result.core = r.core;
    } catch (const std::exception&) {
      // Out of memory for a huge view: the main thread keeps its stand-in.
      result.surface.reset();
    }
    result.job = std::move(job);

    lock.lock();
    SDL_Surface* s = result.surface.get();
    auto fits = [&](const Landing& l) {
      // With a 512 x 512 landing and leastPixels = 100000, a 400 x 300 raster is copied in, while
      // one of 200 x 200 is handed back as a surface.
      return s && s->w <= l.w && s->h <= l.h && long(s->w) * s->h >= l.leastPixels;
    };
    if (auto l = std::find_if(landings_.begin(), landings_.end(), fits); l != landings_.end()) {
      Landing landing = *l;
      // Claimed before unlocking, so `retract` cannot give it back while the rows are being
      // written.
      landings_.erase(l);
      lock.unlock();
      // Row by row, because the two pitches may differ; each pixel takes 4 bytes.
      for (int y = 0; y < s->h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(landing.pixels) + static_cast<std::ptrdiff_t>(y) * landing.pitch,
                    static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
      result.landed = landing.id;
      result.w = s->w;
      result.h = s->h;
      result.surface.reset();
      lock.lock();
    }
    // Clearing the key and publishing the result under one lock means that a caller returning from
    // `waitIdle` finds the result ready.
    running_.reset();
    finished_.push_back(std::move(result));
    if (queue_.empty()) idle_.notify_all();
  }
  // Nobody waits for work that will not be done any more.
  queue_.clear();
  idle_.notify_all();
}

}  // namespace stage::render
