#pragma once
#include <SDL.h>

#include "stage/geometry.hpp"
#include "stage/render/device.hpp"
#include "stage/render/texture.hpp"

namespace stage::render {

// Where and how a node is drawn.
struct DrawState {
  Affine m;          // node units -> pixels of the current target
  double alpha = 1;  // product of the ancestors' alphas and the node's
  SDL_Rect bounds{};  // the current target
  bool* complete = nullptr;  // cleared when a stand-in raster is used (glow layers watch it)
};

// Copies cached textures onto the output, or onto a glow's layer, in the
// cheapest way the software renderer still gets exactly right: a plain copy
// on the pixel grid, solid parts without blending, and a scaled copy kept
// to the target so that SDL never scales more than is seen.
class Compositor {
 public:
  explicit Compositor(const Device& device) : device_(device) {}
  const Device& device() const { return device_; }

  // A new frame on an output of w x h pixels, not cleared yet.
  void beginFrame(int w, int h);
  // Draws the part `want` of a texture that shows `region` (both in the
  // units `f.m` maps from).
  void drawTexture(CachedTexture& t, const Rect& region, const Rect& want, const DrawState& f, std::uint64_t frame);
  // Clears the output before the first thing drawn on it, unless that
  // thing replaces every pixel anyway.
  void beforeCopy(bool hidesAll);

  // Drawing into a glow's layer rather than the output, which is then
  // neither cleared nor flattened into.
  void enterLayer() { ++layers_; }
  void leaveLayer() { --layers_; }
  bool inLayer() const { return layers_ > 0; }

 private:
  void copy(CachedTexture& t, const SDL_Rect& src, const SDL_Rect& dst, int flip);

  Device device_;
  // Most frames start with a room that covers everything: clearing first
  // would only cost a full-screen fill on the software renderer.
  bool clearPending_ = false;
  int layers_ = 0;  // glow layers being drawn into; 0 is the output
  int outW_ = 0, outH_ = 0;
};

}  // namespace stage::render
