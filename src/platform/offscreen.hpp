#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "stage/clip.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace stage {
class Renderer;
class TextEngine;
}  // namespace stage

namespace platform {

// Draws the stage into memory at the design size, for screenshots and for
// headless runs; needs no display.
class OffscreenCanvas {
 public:
  OffscreenCanvas(const std::filesystem::path& fontDir, int width, int height);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  void draw(const stage::Clip& root);
  bool savePng(const std::string& file, std::string& error) const;
  SDL_Surface* surface() const { return surface_; }
  stage::Renderer& renderer() { return *renderer_; }

 private:
  SDL_Surface* surface_ = nullptr;  // owned; freed in the destructor
  SDL_Renderer* sdl_ = nullptr;     // owned
  std::unique_ptr<stage::TextEngine> text_;
  std::unique_ptr<stage::Renderer> renderer_;
};

}  // namespace platform
