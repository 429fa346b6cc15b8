#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace level1 {

// The level's progress flags and puzzle counters, addressed by name: the
// content tables name the flag a rule needs or sets, so the names are the
// level's vocabulary. A name outside the vocabulary is a content bug and
// throws std::invalid_argument, so tests catch a mistyped table at once.
class Flags {
 public:
  Flags();

  bool on(std::string_view name) const;
  void set(std::string_view name, bool value = true);
  int number(std::string_view name) const;
  void setNumber(std::string_view name, int value);

  bool isFlag(std::string_view name) const { return flags_.find(name) != flags_.end(); }
  bool isNumber(std::string_view name) const { return numbers_.find(name) != numbers_.end(); }
  // The value as the automation protocol shows it ("true", "3"), or nothing.
  std::optional<std::string> text(std::string_view name) const;

  // Leaving through the home panel: every flag false, every counter 0.
  void clearProgress();

 private:
  std::map<std::string, bool, std::less<>> flags_;
  std::map<std::string, int, std::less<>> numbers_;
};

}  // namespace level1
