/*
 * Builds tables of use rules: ruleSet pairs each hotspot with each item, and join appends tables
 * in argument order.
 */
#include "engine/level_design.hpp"

namespace engine {

// Hotspots {7, 9} with items {1, 2} give 7/1, 7/2, 9/1, 9/2; `effects` receives k = 2 for hotspot
// 9.
std::vector<UseRule> ruleSet(const std::vector<int>& hotspots, const std::vector<int>& items, const Conditions& when,
                             const std::function<Actions(int k, int item)>& effects) {
  std::vector<UseRule> rows;
  for (std::size_t k = 0; k < hotspots.size(); ++k)
    for (int item : items)
      rows.push_back({.hotspot = hotspots[k], .items = {item}, .when = when, .then = effects(static_cast<int>(k) + 1, item)});
  return rows;
}

std::vector<UseRule> join(std::initializer_list<std::vector<UseRule>> parts) {
  std::vector<UseRule> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace engine
