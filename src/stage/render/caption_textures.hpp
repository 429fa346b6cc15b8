#pragma once
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

#include "stage/clip.hpp"
#include "stage/geometry.hpp"
#include "stage/render/evictable.hpp"
#include "stage/render/texture.hpp"
#include "stage/vector_art.hpp"

namespace stage::render {

// The textures of captions, one per text, style and scale step. Captions
// are drawn at scales 2^(n/32) apart: 2 % steps are invisible, and a caption
// that grows with a tween is not drawn again every frame.
class CaptionTextures {
 public:
  // Turns a caption into a picture of boxW*scale by boxH*scale pixels.
  using Painter = std::function<SurfacePtr(const TextContent&, double scale)>;
  explicit CaptionTextures(Painter painter) : painter_(std::move(painter)) {}

  // The texture of `t` drawn through `m` onto the target `bounds`, made on
  // first use; its box is {0, 0, boxW, boxH}. Null when nothing of it would
  // show or it cannot be drawn.
  CachedTexture* textureFor(const TextContent& t, const Affine& m, const SDL_Rect& bounds, SDL_Renderer* sdl);

  void collect(Evictables& out) const;
  void drop(const Evicted& evicted);
  std::size_t bytes() const { return bytes_; }

 private:
  struct Key {
    std::string text;
    TextStyle style;
    int scaleStep = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };

  Painter painter_;
  std::unordered_map<Key, CachedTexture, KeyHash> texts_;
  std::size_t bytes_ = 0;
};

}  // namespace stage::render
