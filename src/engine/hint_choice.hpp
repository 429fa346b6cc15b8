#pragma once
// What the lantern points at: the first step of the level's table that can be
// taken and is not yet taken, and, from where the player stands, either that
// step's target (or its clue) or the next tap on the way to it.
#include <optional>
#include <string>
#include <vector>

#include "engine/hint_table.hpp"

namespace engine::hints {

struct Pointing {
  std::string path;                // the next tap, from the level
  std::vector<std::string> glows;  // what glows: `path` first, then a partner (the hotspot of a selected item)
  int step = -1;                   // the table row it serves
  bool atTarget = false;           // `path` is the row's target (or clue) itself, not a way to it
  bool clue = false;
};

bool holds(const LevelState& level, const Check& check);
bool holdsAll(const LevelState& level, const Checks& checks);

// The first row whose needs hold and that is not done; nullopt when none is.
std::optional<int> nextStep(const Book& book, const LevelState& level);

// The next tap towards `spot` from where the player stands; for a use, the
// item's icon until the item is selected. Nullopt when no way leads there.
std::optional<Pointing> pointTowards(const Book& book, const LevelState& level, const Standing& standing,
                                     const Spot& spot, int item = 0);

// A press of the lantern: the next row's target, or its clue when `clue` is
// asked and the row has one.
std::optional<Pointing> choose(const Book& book, const LevelState& level, bool clue = false);

}  // namespace engine::hints
