#pragma once
#include <unordered_set>
#include <vector>

#include "stage/render/cache_bound.hpp"
#include "stage/render/texture.hpp"

namespace stage::render {

// A texture of one of the renderer's caches (rasters, captions, glows) as
// the bound weighs it. The caches hand theirs over and drop those chosen, so
// that one bound covers all kinds of texture.
struct Evictable {
  const CachedTexture* tex = nullptr;
  CacheItem item;
};
using Evictables = std::vector<Evictable>;
using Evicted = std::unordered_set<const CachedTexture*>;

}  // namespace stage::render
