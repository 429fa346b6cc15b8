#include "stage/scene_signature.hpp"

#include <bit>
#include <cstring>

namespace stage {
namespace {

struct Fnv {
  std::uint64_t h = 1469598103934665603ULL;
  void add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (i * 8)) & 0xFF;
      h *= 1099511628211ULL;
    }
  }
  void add(double d) { add(std::bit_cast<std::uint64_t>(d)); }
};

void visit(const Clip& c, const Affine& parent, double alpha, const Rect& view, Fnv& f) {
  if (!c.visible()) return;
  Affine m = parent * c.localMatrix();
  double a = alpha * c.alpha();
  // Bounds include the children, so a subtree wholly out of sight is skipped.
  Rect b = m.mapRect(c.localBounds());
  if (c.glow()) b = {b.x - 64, b.y - 64, b.w + 128, b.h + 128};
  if (!b.intersects(view)) return;
  f.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&c)));
  f.add(c.revision());
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty, a}) f.add(v);
  for (auto& k : c.children()) visit(*k, m, a, view, f);
  f.add(std::uint64_t{0xC0FFEE});  // end of children: keeps tree shapes apart
}

}  // namespace

std::uint64_t sceneSignature(const Clip& root, const Rect& view) {
  Fnv f;
  visit(root, Affine{}, 1.0, view, f);
  return f.h;
}

}  // namespace stage
