#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "stage/clip.hpp"
#include "stage/render/compositor.hpp"
#include "stage/render/evictable.hpp"
#include "stage/render/frame_info.hpp"
#include "stage/render/glow.hpp"
#include "stage/render/texture.hpp"

namespace stage::render {

// A glowing clip is drawn with its subtree into a layer of its own, blurred
// and composed there, and the layer kept while the subtree and its scale
// stay the same: a glow costs a copy a frame, not a blur. A layer drawn with
// stand-in rasters is made again once sharper ones arrive.
class GlowLayers {
 public:
  // Draws the clip's own content and children, as the renderer does, into
  // the layer being made.
  using DrawSubtree = std::function<void(const Clip&, const DrawState&)>;

  // Draws `c`, placed by `f`, with its glow. `generation` tells whether
  // rasters have arrived since a layer was drawn with stand-ins.
  void draw(const Clip& c, const DrawState& f, const FrameInfo& frame, std::uint64_t generation, Compositor& out,
            const DrawSubtree& subtree);

  void dropExpired();
  void collect(Evictables& out) const;
  void drop(const Evicted& evicted);
  std::size_t bytes() const { return bytes_; }

 private:
  struct Key {
    std::uint64_t content = 0;  // the subtree as drawn, position of the glowing clip aside
    double a = 1, b = 0, c = 0, d = 1;
    Glow glow;
    int x = 0, y = 0, w = 0, h = 0;  // the layer, relative to the clip's rounded origin
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    CachedTexture tex;
    bool complete = false;  // drawn from exact rasters only
    std::uint64_t generation = 0;
  };

  Entry make(const Clip& c, const Affine& lin, const SDL_Rect& layer, const GlowPass& pass, std::uint64_t generation,
             Compositor& out, const DrawSubtree& subtree);

  std::map<std::weak_ptr<const Clip>, Entry, std::owner_less<>> glows_;
  std::size_t bytes_ = 0;
};

}  // namespace stage::render
