#include "levels/level1.hpp"

#include "levels/level1_content.hpp"

namespace levels {

const engine::view_stack::Design& level1Design() {
  using namespace level1_content;
  static const engine::view_stack::Design design{
      .flagNames = flagNames(),
      .views = views(),
      .rooms = rooms(),
      .lookRules = lookRules(),
      .containers = containers(),
      .useRules = useRules(),
      .useHotspots = useHotspots(),
      .groupChecks = groupChecks(),
      // The animals of "zs12", turned in the order of the third clue paper.
      .tapOrder = animalOrder(),
      .panelItems = panelItems(),
  };
  return design;
}

}  // namespace levels
