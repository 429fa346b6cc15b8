#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace stage::render {

struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

class CachedTexture;

// Big textures, which come and go with every frame of a zoom, kept for reuse:
// a new one costs an allocation and, on the software renderer, a page fault
// for every 4 KB of it before the first pixel is copied. Big rasters are made
// in one roomy size (`slab`) so that any of them fits any spare, whatever
// the scale that made it.
class TexturePool {
 public:
  void setSlab(int w, int h);
  // A texture to hold w x h pixels: a spare, else a new one (null on failure).
  // Slabs are streaming textures, which can be locked and written directly.
  TexturePtr take(SDL_Renderer* r, int w, int h);
  // A spare slab, or null: never makes one.
  TexturePtr takeSpare();
  // Keeps `t` if it is a slab.
  void give(TexturePtr t);
  bool wantsSlab(int w, int h) const;
  // Rasters smaller than this are not made in slabs.
  static long slabMinPixels();
  bool isSlab(const CachedTexture& t) const;
  bool empty() const { return spares_.empty(); }
  std::size_t count() const { return spares_.size(); }
  std::size_t slabBytes() const;
  // Makes spares until there are `count`.
  void stock(SDL_Renderer* r, std::size_t count);
  std::size_t bytes() const;
  void clear() { spares_.clear(); }
  // Frees spares beyond `count`.
  void keep(std::size_t count) {
    if (spares_.size() > count) spares_.resize(count);
  }

 private:
  int slabW_ = 0, slabH_ = 0;
  std::vector<TexturePtr> spares_;
};

// A texture the renderer keeps between frames, with what the cache and the
// compositor need to know about it. The picture fills its top left
// width() x height() pixels; the texture may be bigger.
class CachedTexture {
 public:
  CachedTexture() = default;
  // Uploads a straight-alpha ARGB8888 surface; empty on failure.
  static CachedTexture fromSurface(SDL_Renderer* r, const SDL_Surface& s, bool opaque, bool smooth,
                                   TexturePool* pool = nullptr);
  // Keeps a texture whose top left w x h pixels already hold the picture.
  static CachedTexture fromTexture(TexturePtr t, int w, int h, bool opaque, bool smooth);
  // Hands the texture back to a pool; this one is empty afterwards.
  void recycle(TexturePool& pool);

  explicit operator bool() const { return tex_ != nullptr; }
  SDL_Texture* get() const { return tex_.get(); }
  int width() const { return w_; }
  int height() const { return h_; }
  std::size_t bytes() const { return bytes_; }
  bool opaque() const { return opaque_; }
  std::uint64_t lastUse() const { return lastUse_; }
  void touch(std::uint64_t frame) { lastUse_ = frame; }
  // Sets alpha modulation and the cheapest blend mode that is still right;
  // SDL is told only about changes, since the software renderer rebuilds its
  // blitter on every change.
  void prepare(double alpha);
  // As prepared, a copy replaces what is under it rather than blending.
  bool replaces() const { return mode_ == SDL_BLENDMODE_NONE; }
  bool fullAlpha() const { return alphaMod_ == 255; }
  // For one copy of a part known to be solid, or of the rest.
  void setMode(SDL_BlendMode mode);
  // A part, in texture pixels, that is solid all over (render::solidCore).
  const SDL_Rect& core() const { return core_; }
  void setCore(const SDL_Rect& r) { core_ = r; }

 private:
  TexturePtr tex_;
  int w_ = 0, h_ = 0;
  std::size_t bytes_ = 0;
  bool opaque_ = false;
  std::uint64_t lastUse_ = 0;
  Uint8 alphaMod_ = 255;
  SDL_BlendMode mode_ = SDL_BLENDMODE_BLEND;
  SDL_Rect core_{};
};

}  // namespace stage::render
