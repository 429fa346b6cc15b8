/*
 * Finds the nearest LevelHost at or above a clip by casting each ancestor.
 */
#include "engine/level_host.hpp"

namespace engine {

LevelHost* hostOf(const stage::Clip& c) {
  for (const stage::Clip* p = &c; p; p = p->parent())
    if (auto* host = dynamic_cast<LevelHost*>(const_cast<stage::Clip*>(p))) return host;
  return nullptr;
}

}  // namespace engine
