#pragma once
#include <string>
#include <vector>

#include "stage/clip.hpp"

namespace platform {
class HeadlessGame;
}

namespace platform::monkey {

// The game as a player sees it at one moment: the main clip and, while a
// level runs, the level and its number.
struct View {
  stage::ClipPtr main;
  stage::ClipPtr level;  // null between levels
  std::string levelNumber;
  std::string screen;

  // A level's number for its clips, "shell" for the others.
  std::string placeOf(const stage::Clip& c) const;
  // The clip's path from its level, or from the main clip.
  std::string pathOf(const stage::Clip& c) const;
  bool inLevel(const stage::Clip& c) const;
};

View viewOf(HeadlessGame& game);

// A clip on the stage that answers presses, where a player could tap.
struct Pressable {
  stage::ClipPtr clip;
  std::string place;
  std::string path;
};

bool takesPresses(const stage::Clip& c);
// In the order of the display list, so that the same state gives the same list.
std::vector<Pressable> pressables(const View& view);

// The first clip named `name` inside `within` that is on the stage.
stage::ClipPtr shownNamed(const stage::ClipPtr& within, const std::string& name);

}  // namespace platform::monkey
