/*
 * Stores the level's named booleans and counters in two maps whose keys are fixed by the
 * constructor. Reads and writes look a name up and throw when it isn't there, so a write can't
 * create an entry. text() is the lenient lookup, and clearProgress resets the values while keeping
 * the keys.
 */
#include "level1/flags.hpp"

#include <stdexcept>

namespace level1 {

namespace {

// Numbers run from 1 to `last` inclusive: "birdBoolean" with 4 gives birdBoolean1 to birdBoolean4,
// and asking on() for birdBoolean5 throws.
void addFamily(std::map<std::string, bool, std::less<>>& into, const std::string& prefix, int last) {
  for (int i = 1; i <= last; ++i) into.emplace(prefix + std::to_string(i), false);
}

}  // namespace

Flags::Flags() {
  addFamily(flags_, "temp", 20);
  addFamily(flags_, "d", 35);
  addFamily(flags_, "birdBoolean", 4);
  addFamily(flags_, "skeletonVar", 7);
  for (const char* n : {"gameStart", "panelVar", "snakePuzVar2", "birdBooleanFinal", "skeletonFinalVar",
                        "starFishFinalVar"})
    flags_.emplace(n, false);
  for (const char* n : {"skeletonCount", "skullSwappingVar1", "skullSwappingVar2", "skullCurTarVar1",
                        "skullCurTarVar2", "skullCount"})
    numbers_.emplace(n, 0);
}

bool Flags::on(std::string_view name) const {
  auto it = flags_.find(name);
  if (it == flags_.end()) throw std::invalid_argument("no level flag '" + std::string(name) + "'");
  return it->second;
}

void Flags::set(std::string_view name, bool value) {
  auto it = flags_.find(name);
  if (it == flags_.end()) throw std::invalid_argument("no level flag '" + std::string(name) + "'");
  it->second = value;
}

int Flags::number(std::string_view name) const {
  auto it = numbers_.find(name);
  if (it == numbers_.end()) throw std::invalid_argument("no level counter '" + std::string(name) + "'");
  return it->second;
}

void Flags::setNumber(std::string_view name, int value) {
  auto it = numbers_.find(name);
  if (it == numbers_.end()) throw std::invalid_argument("no level counter '" + std::string(name) + "'");
  it->second = value;
}

// Flags are tried before counters, and an unknown name gives nullopt where on() and number()
// throw.
std::optional<std::string> Flags::text(std::string_view name) const {
  if (auto it = flags_.find(name); it != flags_.end()) return it->second ? "true" : "false";
  if (auto it = numbers_.find(name); it != numbers_.end()) return std::to_string(it->second);
  return std::nullopt;
}

// gameStart is reset with the rest, so the next Level1::startFunc runs its first-time setup again.
void Flags::clearProgress() {
  for (auto& [name, value] : flags_) value = false;
  for (auto& [name, value] : numbers_) value = 0;
}

}  // namespace level1
