#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The lasting state of a level: booleans and counters addressed by a family
// prefix and a number ("th3", "use12", "kk7"). Scene clips are rebuilt at each
// room entry, so everything that must outlast a room visit lives here.
class LevelFlags {
 public:
  enum class Family { Th, Use, Open, Pan, Pv, Kk, Fr };

  // Every member the level template declares: booleans false, counters at 1
  // unless `counterStarts` gives them another first value.
  explicit LevelFlags(const std::map<std::string, int>& counterStarts = {});

  // Splits "open40" into (Open, 40); nullopt for names outside the families.
  static std::optional<std::pair<Family, int>> parse(std::string_view name);
  static bool declared(Family f, int n);

  bool has(std::string_view name) const;  // a declared member
  // Boolean families: set or not; counters: not zero.
  bool isSet(std::string_view name) const;
  int value(std::string_view name) const;  // 0 for undeclared names
  // Sets a boolean member; setting an undeclared name does nothing.
  void set(std::string_view name, bool on = true);
  void setValue(std::string_view name, int v);

  bool isSet(Family f, int n) const;
  void set(Family f, int n, bool on = true);

  // "true"/"false" for booleans, the number for counters.
  std::optional<std::string> text(std::string_view name) const;

 private:
  std::map<std::pair<Family, int>, int> values_;
};

}  // namespace engine
