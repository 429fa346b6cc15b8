#pragma once
#include <charconv>
#include <string_view>

namespace engine {

// Families of children are numbered after a fixed prefix ("hit12", "thing3",
// "hitstobj1"); a handler serving a family reads the number from the name.
// 0 when the name does not have that form.
inline int numberAfter(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
  auto digits = name.substr(prefix.size());
  if (digits.front() < '0' || digits.front() > '9') return 0;
  int n = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return r.ec == std::errc() && r.ptr == digits.data() + digits.size() ? n : 0;
}

}  // namespace engine
