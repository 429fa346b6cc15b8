// Level 3's way to its exit, step by step, for the hint lantern.
#include "engine/hint_map.hpp"
#include "levels/level3.hpp"
#include "levels/level_hints.hpp"

namespace levels {

using namespace engine::hints;

const Book& level3Hints() {
  static const Book book = engineBook(level3Design(), {
  });
  return book;
}

}  // namespace levels
