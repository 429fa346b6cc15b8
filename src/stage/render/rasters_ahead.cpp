#include "stage/render/rasters_ahead.hpp"

#include <algorithm>
#include <exception>
#include <variant>

#include "stage/render/raster_plan.hpp"

namespace stage {

RastersAhead::RastersAhead() = default;
RastersAhead::~RastersAhead() = default;
RastersAhead::RastersAhead(RastersAhead&&) noexcept = default;
RastersAhead& RastersAhead::operator=(RastersAhead&&) noexcept = default;
std::size_t RastersAhead::count() const { return made_.size(); }

// Follows what the renderer's traversal and its drawing of a picture do on
// a renderer that draws into textures; whatever it gets wrong is only not
// used.
RastersAhead RastersAhead::make(const Clip& root, int pixelW, int pixelH, const StageFormat& stage) {
  RastersAhead ahead;
  const render::Output out{pixelW, pixelH};
  const SDL_Rect bounds{0, 0, pixelW, pixelH};
  auto walk = [&](auto& self, const Clip& c, const Affine& parent, double parentAlpha) -> void {
    if (!c.visible()) return;
    const double alpha = parentAlpha * c.alpha();
    if (alpha <= 0 || c.glow()) return;  // a glow draws through a layer of its own
    const Affine m = parent * c.localMatrix();
    if (const auto* g = std::get_if<GraphicContent>(&c.content()); g && g->art) {
      try {
        const auto p = render::planRaster(g->art.get(), 0, g->art->viewBox(), m, bounds, out);
        bool known = p && std::any_of(ahead.made_.begin(), ahead.made_.end(),
                                      [&](const Made& made) { return made.key == p->want; });
        if (p && !known) {
          render::Raster r = render::rasterOf(*g->art, p->want);
          if (r.surface) ahead.made_.push_back({g->art, p->want, std::move(r)});
        }
      } catch (const std::exception&) {
      }
    }
    for (const auto& child : c.children()) self(self, *child, m, alpha);
  };
  walk(walk, root, Affine{pixelW / stage.width, 0, 0, pixelH / stage.height, 0, 0}, 1.0);
  return ahead;
}

}  // namespace stage
