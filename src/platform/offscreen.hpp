#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "stage/clip.hpp"
#include "stage/stage_format.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace stage {
class Renderer;
class TextEngine;
}  // namespace stage

namespace platform {

// Draws the stage into memory at its design size, for screenshots and for
// headless runs; needs no display.
class OffscreenCanvas {
 public:
  OffscreenCanvas(const std::filesystem::path& fontDir, const stage::StageFormat& stage);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  void draw(const stage::Clip& root);
  bool savePng(const std::string& file, std::string& error) const;
  SDL_Surface* surface() const { return surface_.get(); }
  stage::Renderer& renderer() { return *renderer_; }

 private:
  struct FreeSurface {
    void operator()(SDL_Surface* s) const;
  };
  struct FreeRenderer {
    void operator()(SDL_Renderer* r) const;
  };
  // In this order, so that each goes before what it draws with.
  std::unique_ptr<SDL_Surface, FreeSurface> surface_;
  std::unique_ptr<SDL_Renderer, FreeRenderer> sdl_;
  std::unique_ptr<stage::TextEngine> text_;
  std::unique_ptr<stage::Renderer> renderer_;
};

}  // namespace platform
