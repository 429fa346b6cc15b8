// Level 5's way to its exit, step by step, for the hint lantern.
#include "engine/hint_map.hpp"
#include "levels/level5.hpp"
#include "levels/level_hints.hpp"

namespace levels {

using namespace engine::hints;

const Book& level5Hints() {
  static const Book book = engineBook(level5Design(), {
  });
  return book;
}

}  // namespace levels
