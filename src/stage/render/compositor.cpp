/*
 * Turns a wanted part of a texture into a source rectangle of whole texels and picks the cheapest
 * copy that shows it: turned, one to one, scaled by the device, or scaled within the target. Each
 * path goes through beforeCopy ahead of its first SDL copy, so the clear that beginFrame left
 * pending happens at most once and before anything lands on the output. The output size from
 * beginFrame decides whether a copy hides everything and makes that clear needless.
 */
#include "stage/render/compositor.hpp"

#include <algorithm>
#include <cmath>

#include "stage/render/raster_plan.hpp"

namespace stage::render {

void Compositor::beginFrame(int w, int h) {
  outW_ = w;
  outH_ = h;
  clearPending_ = true;
}

void Compositor::drawTexture(CachedTexture& t, const Rect& region, const Rect& want, const DrawState& f,
                             std::uint64_t frame) {
  SDL_Renderer* sdl = device_.sdl;
  double ux = t.width() / region.w, uy = t.height() / region.h;
  Rect part = want.intersected(region);
  if (part.empty()) return;
  SDL_Rect src;
  // Rounds outwards to whole texels; the 1e-6 keeps floating-point noise from adding one. At 2
  // texels per unit, a part from 10.25 to 20.25 takes texels 20 to 41.
  src.x = std::clamp(int(std::floor((part.x - region.x) * ux + 1e-6)), 0, t.width());
  src.y = std::clamp(int(std::floor((part.y - region.y) * uy + 1e-6)), 0, t.height());
  src.w = std::clamp(int(std::ceil((part.right() - region.x) * ux - 1e-6)), 0, t.width()) - src.x;
  src.h = std::clamp(int(std::ceil((part.bottom() - region.y) * uy - 1e-6)), 0, t.height()) - src.y;
  if (src.w <= 0 || src.h <= 0) return;
  // The area those whole texels really cover, 10 to 20.5 in that example. Mapping `part` instead
  // would squeeze the extra texels and shift the picture.
  Rect used{region.x + src.x / ux, region.y + src.y / uy, src.w / ux, src.h / uy};
  t.touch(frame);
  t.prepare(f.alpha);
  const Affine& m = f.m;

  if (!m.axisAligned()) {
    // SDL turns the rectangle about its centre, clockwise on screen.
    Point centre = m.apply({used.x + used.w / 2, used.y + used.h / 2});
    double w = used.w * m.scaleX(), h = used.h * m.scaleY();
    // The angle follows the mapped x axis, so a mirroring that remains shows up in y and is undone
    // by the vertical flip.
    double angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
    SDL_FRect dst{float(centre.x - w / 2), float(centre.y - h / 2), float(w), float(h)};
    auto flip = m.determinant() < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    beforeCopy(false);
    SDL_RenderCopyExF(sdl, t.get(), &src, &dst, angle, nullptr, flip);
    return;
  }

  int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
  Rect d = m.mapRect(used);
  if (std::abs(d.w - src.w) <= 0.5 && std::abs(d.h - src.h) <= 0.5) {
    // One texel per pixel, on the pixel grid: a plain copy, exactly as sharp
    // as the raster.
    SDL_Rect dst{int(std::lround(d.x)), int(std::lround(d.y)), src.w, src.h};
    copy(t, src, dst, flip);
    return;
  }
  if (!device_.software) {
    SDL_FRect dst{float(d.x), float(d.y), float(d.w), float(d.h)};
    beforeCopy(false);
    SDL_RenderCopyExF(sdl, t.get(), &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    return;
  }
  // The software renderer scales a copy that sticks out of the target
  // through a temporary surface the size of the whole copy, which for a
  // zoomed room is hundreds of megabytes: keep to the target, and to whole
  // pixels, which it would truncate to anyway.
  Rect c = d.intersected(toRect(f.bounds));
  if (c.empty()) return;
  // For 200 texels drawn from x = -100 to 300 on a target 300 wide, tx is 0.5, l is 100 and r is
  // 400, so texels 50 to 200 are read. Mirrored, the cut-off left side holds the last texels: l is
  // 0, r is 300, and 0 to 150 are read.
  double tx = src.w / d.w, ty = src.h / d.h;  // texels per pixel
  double l = (flip & SDL_FLIP_HORIZONTAL) ? d.right() - c.right() : c.x - d.x;
  double r = (flip & SDL_FLIP_HORIZONTAL) ? d.right() - c.x : c.right() - d.x;
  double top = (flip & SDL_FLIP_VERTICAL) ? d.bottom() - c.bottom() : c.y - d.y;
  double bot = (flip & SDL_FLIP_VERTICAL) ? d.bottom() - c.y : c.bottom() - d.y;
  SDL_Rect s2;
  s2.x = src.x + int(std::lround(l * tx));
  s2.y = src.y + int(std::lround(top * ty));
  s2.w = std::max(1, src.x + int(std::lround(r * tx)) - s2.x);
  s2.h = std::max(1, src.y + int(std::lround(bot * ty)) - s2.y);
  // The minimum of one texel above can reach past the texture's edge; this may bring the size back
  // to 0, which the check before the copy catches.
  s2.w = std::min(s2.w, t.width() - s2.x);
  s2.h = std::min(s2.h, t.height() - s2.y);
  int x0 = int(std::lround(c.x)), y0 = int(std::lround(c.y));
  SDL_Rect dst{x0, y0, int(std::lround(c.right())) - x0, int(std::lround(c.bottom())) - y0};
  if (dst.w <= 0 || dst.h <= 0 || s2.w <= 0 || s2.h <= 0) return;
  copy(t, s2, dst, flip);
}

void Compositor::copy(CachedTexture& t, const SDL_Rect& src, const SDL_Rect& dst, int flip) {
  SDL_Renderer* sdl = device_.sdl;
  SDL_Rect core;
  // The core is only worth splitting off when it fills at least a third of the source. The
  // intersection must come before the size test, which reads the `core` it fills in.
  if (device_.software && flip == SDL_FLIP_NONE && !t.replaces() && t.fullAlpha() && src.w == dst.w &&
      src.h == dst.h && SDL_IntersectRect(&src, &t.core(), &core) && 3L * core.w * core.h >= long(src.w) * src.h) {
    // The solid core replaces what is under it; only the rim is blended.
    beforeCopy(false);
    auto part = [&](int x, int y, int w, int h) {
      if (w <= 0 || h <= 0) return;
      SDL_Rect from{x, y, w, h}, to{dst.x + x - src.x, dst.y + y - src.y, w, h};
      SDL_RenderCopy(sdl, t.get(), &from, &to);
    };
    // Top and bottom strips take the full width, left and right ones only the core's height, so no
    // pixel is blended twice.
    part(src.x, src.y, src.w, core.y - src.y);
    part(src.x, core.y + core.h, src.w, src.y + src.h - core.y - core.h);
    part(src.x, core.y, core.x - src.x, core.h);
    part(core.x + core.w, core.y, src.x + src.w - core.x - core.w, core.h);
    t.setMode(SDL_BLENDMODE_NONE);
    part(core.x, core.y, core.w, core.h);
    t.setMode(SDL_BLENDMODE_BLEND);
    return;
  }
  beforeCopy(t.replaces() && dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= outW_ && dst.y + dst.h >= outH_);
  if (flip == SDL_FLIP_NONE)
    SDL_RenderCopy(sdl, t.get(), &src, &dst);
  else
    SDL_RenderCopyEx(sdl, t.get(), &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
}

void Compositor::beforeCopy(bool hidesAll) {
  // Inside a layer the clear stays pending, so the first copy onto the output afterwards still
  // gets it.
  if (!clearPending_ || layers_ > 0) return;
  clearPending_ = false;
  if (hidesAll) return;
  SDL_Renderer* sdl = device_.sdl;
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
}

}  // namespace stage::render
