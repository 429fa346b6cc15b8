#pragma once
#include <random>
#include <string>
#include <vector>

namespace puzzles {

// Shuffles for the tile boards. Draws come from the runtime's generator, so a
// run with the same seed deals the same boards.
class randomNumber {
 public:
  // The integers low..high, each once, in random order; empty when low > high.
  // Each draw picks index round(r * (pool size - 1)) with r uniform in [0, 1)
  // and halves rounded up, so the two ends of the pool are half as likely
  // as each element between them.
  static std::vector<int> generateRandom(int low, int high, std::mt19937_64& random);
  // A shuffled copy of `list`; a leading empty text is left out.
  static std::vector<std::string> randomize(const std::vector<std::string>& list, std::mt19937_64& random);
};

}  // namespace puzzles
