/*
 * Renders a clip tree in software into a 32-bit surface in memory and writes that surface out as a
 * PNG. The constructor builds the chain from surface to stage renderer and throws when SDL cannot
 * supply a link. draw() leaves its picture in the surface, where savePng() picks it up.
 */
#include "platform/offscreen.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>

#include "stage/renderer.hpp"
#include "stage/text_engine.hpp"

namespace platform {

void OffscreenCanvas::FreeSurface::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
void OffscreenCanvas::FreeRenderer::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }

OffscreenCanvas::OffscreenCanvas(const std::filesystem::path& fontDir, const stage::StageFormat& stage) {
  // SDL_ttf is shared by the whole process, so a second canvas finds it started.
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("cannot start fonts: ") + TTF_GetError());
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(stage.width), static_cast<int>(stage.height), 32,
                                                SDL_PIXELFORMAT_ARGB8888));
  if (!surface_) throw std::runtime_error(std::string("cannot make an offscreen surface: ") + SDL_GetError());
  sdl_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!sdl_) throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
  text_ = std::make_unique<stage::TextEngine>(fontDir);
  renderer_ = std::make_unique<stage::Renderer>(sdl_.get(), *text_);
  renderer_->setStage(stage);
}

// Defined here because the header only forward-declares Renderer and TextEngine, and unique_ptr
// needs the whole types to delete them.
OffscreenCanvas::~OffscreenCanvas() = default;

void OffscreenCanvas::draw(const stage::Clip& root) {
  // A screenshot shows what a player sees once the picture has settled: the
  // crisp rasters of a zoom's end view, not their scaled stand-ins.
  renderer_->draw(root, surface_->w, surface_->h);
  while (renderer_->busy()) {
    renderer_->flush();
    renderer_->draw(root, surface_->w, surface_->h);
  }
  // SDL may queue drawing commands; presenting carries them out before anyone reads the surface.
  SDL_RenderPresent(sdl_.get());
}

bool OffscreenCanvas::savePng(const std::string& file, std::string& error) const {
  if (IMG_SavePNG(surface_.get(), file.c_str()) != 0) {
    error = std::string("cannot write ") + file + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace platform
