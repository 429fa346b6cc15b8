#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/level_entry.hpp"
#include "shell/settings.hpp"
#include "stage/game.hpp"

namespace shell {

// Classes to bind after the game's own, before the main clip is made: the
// tests' stand-in levels.
using ExtraClasses = std::function<void(stage::Runtime&)>;

// The game: the main clip `Mainclass` with its screens, hosting `levels`, on
// the built-in settings unless others are given.
std::unique_ptr<stage::Game> makeShellGame(engine::LevelList levels, ExtraClasses extra = {},
                                           std::optional<Settings> settings = {});

// Binds the shell's classes to their symbols.
void registerShellClasses(stage::Runtime& rt);

// What the shell's code addresses in the clip library.
std::vector<stage::AssetNeed> shellAssetNeeds();

}  // namespace shell
