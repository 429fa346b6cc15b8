// Level 4's way to its exit, step by step, for the hint lantern.
#include "engine/hint_map.hpp"
#include "levels/level4.hpp"
#include "levels/level_hints.hpp"

namespace levels {

using namespace engine::hints;

const Book& level4Hints() {
  static const Book book = engineBook(level4Design(), {
  });
  return book;
}

}  // namespace levels
