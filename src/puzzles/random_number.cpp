/*
 * Shuffles by drawing without replacement: generateRandom moves elements one by one from a pool
 * into the result until the pool is empty, and randomize uses the numbers drawn as indexes into
 * its list.
 */
#include "puzzles/random_number.hpp"

#include <cmath>

namespace puzzles {

std::vector<int> randomNumber::generateRandom(int low, int high, std::mt19937_64& random) {
  std::vector<int> result;
  if (low > high) return result;
  std::vector<int> pool;
  for (int v = low; v <= high; ++v) pool.push_back(v);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  result.reserve(pool.size());
  while (!pool.empty()) {
    double r = unit(random);
    // With 5 left in the pool, r = 0.6 gives floor(0.6 * 4 + 0.5) = 2.
    auto index = static_cast<std::size_t>(std::floor(r * static_cast<double>(pool.size() - 1) + 0.5));
    if (index >= pool.size()) index = pool.size() - 1;
    result.push_back(pool[index]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return result;
}

std::vector<std::string> randomNumber::randomize(const std::vector<std::string>& list, std::mt19937_64& random) {
  if (list.empty()) return {};
  // A list holding just one empty text gives the range 1..0, so nothing is returned.
  int start = list.front().empty() ? 1 : 0;
  std::vector<std::string> out;
  for (int k : generateRandom(start, static_cast<int>(list.size()) - 1, random))
    out.push_back(list[static_cast<std::size_t>(k)]);
  return out;
}

}  // namespace puzzles
