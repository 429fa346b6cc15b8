#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "stage/clip.hpp"
#include "stage/vector_art.hpp"

namespace stage {

// Turns UTF-8 captions into pictures: shaped (HarfBuzz through SDL2_ttf),
// bidirectional (FriBidi), with the bundled Noto faces chosen by script.
class TextEngine {
 public:
  // `fontDir` holds the bundled fonts.
  explicit TextEngine(const std::filesystem::path& fontDir);
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // Renders `text` laid out in the style's box, `scale` pixels per design
  // unit; the result is boxW*scale by boxH*scale. A single-line caption that
  // is too wide is shrunk to fit, never cut or spilled.
  SurfacePtr render(const TextContent& text, double scale);
  // Font size actually used after shrinking to fit (design units).
  double fittedSize(const TextContent& text);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace stage
