#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "stage/clip.hpp"
#include "stage/render/device.hpp"
#include "stage/render/evictable.hpp"
#include "stage/render/picture_rasters.hpp"
#include "stage/render/raster_worker.hpp"
#include "stage/render/texture.hpp"
#include "stage/vector_art.hpp"

namespace stage::render {

// A subtree drawn as one picture: its rasters are keyed like those of a
// VectorArt whose viewBox is `bounds`, with `content` as their version.
struct LayerRecord {
  PictureRasters art;
  std::uint64_t content = 0;  // the pictures and their placement below the layer's clip
  Rect bounds;                // of those pictures, in the clip's units
  bool known = false;         // drawn before, with `content`
  Affine lastMatrix;
  std::uint64_t lastFrame = 0;
  bool sparesAsked = false;  // rasters of its pictures for the place it rests at
};

// The rasters of every picture and layer the renderer has drawn, keyed by
// weak pointers so that a picture gone from the game takes its rasters with
// it at the next trim, and the bytes they hold.
class RasterCache {
 public:
  PictureRasters& recordOf(const std::shared_ptr<const VectorArt>& art);
  // The record of the layer under `clip`; made on first use.
  LayerRecord& layerRecordOf(const std::weak_ptr<const Clip>& clip) { return layers_[clip]; }
  // The layer whose rasters are keyed by `picture` (a job's key names the
  // record, not the clip), or null once it is gone.
  LayerRecord* layerOf(const void* picture);

  // Turns a straight-alpha raster into a texture kept in `rec`; a big one
  // takes a slab of `pool`, reclaimed from an old raster when none is spare.
  RasterEntry* upload(PictureRasters& rec, const Rect& vb, const RasterKey& key, const SDL_Surface& s, bool opaque,
                      const SDL_Rect& core, const Device& device, TexturePool& pool, std::uint64_t frame);
  // Keeps a texture made already; remembers the key as failed when it is empty.
  RasterEntry* keep(PictureRasters& rec, const Rect& vb, const RasterKey& key, CachedTexture t, const SDL_Rect& core,
                    std::uint64_t frame);
  // Drops every raster of `rec`, their slabs back to `pool`.
  void forget(PictureRasters& rec, TexturePool& pool);
  // A new big raster takes the texture of the one least recently drawn, if
  // neither this frame nor the last drew it (a picture on show keeps its
  // raster): during a zoom that is the view of a scale gone by. Each
  // picture's latest whole raster is kept as its stand-in.
  void reclaimSlab(TexturePool& pool, std::uint64_t frame);

  // Pictures that left the display list a while ago let go of what parsing
  // made of them; the worker frees it.
  void releaseUnshown(std::uint64_t frame, RasterWorker& worker);
  // Forgets the records of pictures and layers that no longer exist.
  void dropExpired();
  void collect(Evictables& out) const;
  void drop(const Evicted& evicted);

  std::size_t bytes() const { return bytes_; }

 private:
  // Pictures and layers alike, const or not.
  template <typename Self, typename F>
  static void forEachRecord(Self& self, F&& fn) {
    for (auto& [art, rec] : self.arts_) fn(rec);
    for (auto& [clip, rec] : self.layers_) fn(rec.art);
  }

  std::map<std::weak_ptr<const VectorArt>, PictureRasters, std::owner_less<>> arts_;
  std::map<std::weak_ptr<const Clip>, LayerRecord, std::owner_less<>> layers_;
  std::size_t bytes_ = 0;
};

}  // namespace stage::render
