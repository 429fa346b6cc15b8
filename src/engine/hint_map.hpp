#pragma once
// The lantern's map of a level of 2 to 5, made from the level's design: its
// rooms, their zoom areas and back buttons, the doorways and the panels.
#include <vector>

#include "engine/hint_table.hpp"
#include "engine/level_design.hpp"

namespace engine::hints {

std::vector<Way> waysOf(const LevelDesign& design);
// Reads the fields `room`, `zoom`, `openPanel` and `dummy` (an icon name,
// `icon` and its number) of the level.
Standing engineStanding(const LevelState& level, std::string_view icon);
Book engineBook(const LevelDesign& design, std::vector<Step> steps);

}  // namespace engine::hints
