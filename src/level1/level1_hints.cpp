// Level 1's way to its exit, step by step, and the map of its views.
#include "level1/level1_hints.hpp"

namespace level1 {

using namespace engine::hints;

const Book& level1Hints() {
  static const Book book = [] {
    Book b;
    return b;
  }();
  return book;
}

}  // namespace level1
