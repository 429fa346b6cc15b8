#include "stage/render/slab_stock.hpp"

#include <algorithm>

#include "stage/render/raster_plan.hpp"

namespace stage::render {

namespace {
// Spare slabs kept beside the landings for the next zoom, whatever the screen.
constexpr std::size_t kReservedSlabs = 2;
// Enough big textures for a zoom: the rasters on show, the latest whole one
// of each picture, the landings and those that the next rasters replace.
// Making one costs several milliseconds, so they are made in the frame that
// waits for a big picture anyway, not during the zoom.
constexpr std::size_t kStockedSlabs = 5;
// Two, so that a zoom's next view has one while the last is taken in.
constexpr std::size_t kLandings = 2;
}  // namespace

void SlabStock::fitOutput(int pw, int ph, RasterWorker& worker) {
  if (!software_) return;
  int w = viewSide(pw), h = viewSide(ph);
  if (w != slabW_ || h != slabH_) retractLandings(worker);
  slabW_ = w;
  slabH_ = h;
  pool_.setSlab(w, h);
}

void SlabStock::offerLandings(RasterWorker& worker, const std::function<void()>& reclaim) {
  if (!software_) return;
  while (landings_.size() < kLandings) {
    if (pool_.empty()) reclaim();
    TexturePtr t = pool_.takeSpare();
    if (!t) return;
    Landing l;
    l.leastPixels = TexturePool::slabMinPixels();
    if (SDL_LockTexture(t.get(), nullptr, &l.pixels, &l.pitch) != 0 ||
        SDL_QueryTexture(t.get(), nullptr, nullptr, &l.w, &l.h) != 0)
      return;
    l.id = ++lastLanding_;
    worker.offer(l);
    landings_.emplace(l.id, std::move(t));
  }
}

void SlabStock::retractLandings(RasterWorker& worker) {
  for (std::uint64_t id : worker.retract()) {
    auto it = landings_.find(id);
    if (it == landings_.end()) continue;
    SDL_UnlockTexture(it->second.get());
    landings_.erase(it);
  }
}

TexturePtr SlabStock::claimLanding(std::uint64_t id) {
  auto it = landings_.find(id);
  if (it == landings_.end()) return nullptr;
  TexturePtr tex = std::move(it->second);
  landings_.erase(it);
  SDL_UnlockTexture(tex.get());
  return tex;
}

void SlabStock::stock(SDL_Renderer* sdl, std::size_t room) {
  pool_.stock(sdl, std::min(pool_.count() + room, kStockedSlabs));
}

void SlabStock::shed(std::size_t heldBytes, std::size_t hardBound, RasterWorker& worker) {
  pool_.keep(kReservedSlabs);
  if (heldBytes + spareBytes() > hardBound) {
    pool_.clear();
    retractLandings(worker);
  }
}

std::size_t SlabStock::spareBytes() const { return pool_.bytes() + landings_.size() * pool_.slabBytes(); }

std::size_t SlabStock::reservedBytes() const { return (kReservedSlabs + kLandings) * pool_.slabBytes(); }

}  // namespace stage::render
