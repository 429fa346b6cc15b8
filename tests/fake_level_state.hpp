#pragma once
// A level as the lantern reads it, made of a table of fields and clip frames.
#include <map>
#include <optional>
#include <string>

#include "engine/hint_table.hpp"

namespace hint_testing {

class FakeLevel final : public engine::hints::LevelState {
 public:
  std::map<std::string, std::string> fields;
  std::map<std::string, int> frames;
  std::optional<std::string> field(const std::string& n) const override {
    auto it = fields.find(n);
    return it == fields.end() ? std::nullopt : std::optional(it->second);
  }
  std::optional<int> frame(const std::string& p) const override {
    auto it = frames.find(p);
    return it == frames.end() ? std::nullopt : std::optional(it->second);
  }
  std::optional<double> y(const std::string&) const override { return std::nullopt; }
  bool visible(const std::string&) const override { return false; }
};

}  // namespace hint_testing
