/*
 * Lets a level 3 test be written as player moves: changing room, zooming in, using an item,
 * pressing a piece. The moves that start timed changes also wait, so the next line sees the
 * result.
 */
#pragma once
// Level 3 on the game's clip library, with the moves its tests make.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine_fixture.hpp"
#include "levels/level3.hpp"
#include "puzzles/puzzle.hpp"

namespace engine_testing {

struct Level3 : LevelGame {
  Level3() : LevelGame(gameLibrary(), levels::registerLevel3, "level3") {}
  void zoom(int area) {
    // The room decides which zoom call is used, so enter the room before zooming.
    level->roomLabel() == "bg2" ? level->phitfunk(area) : level->phitfun(area);
    wait(1000);
  }
  void sideRoom() {
    level->gotoAndStop("bg2");
    wait(10);
  }
  void mainRoom() {
    level->gotoAndStop("bg1");
    wait(10);
  }
  void use(int item, const std::string& hotspot) {
    ASSERT_TRUE(tap("@level/storagedevice/stobj" + std::to_string(item))) << item;
    ASSERT_TRUE(tap("@level/baseImage/" + hotspot)) << hotspot;
  }
  void press(const std::string& piece, int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(tap("@level/" + piece)) << piece;
  }
  bool solved(const std::string& puzzle) {
    // A clip of another type casts to null and counts as unsolved.
    auto p = std::dynamic_pointer_cast<puzzles::Puzzle>(at(puzzle));
    return p && p->solved();
  }
  int calls(const std::string& what) const { return static_cast<int>(std::count(host->calls.begin(), host->calls.end(), what)); }
};

}  // namespace engine_testing
