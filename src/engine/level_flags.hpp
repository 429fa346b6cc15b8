#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The members of a level whose flags are named one by one rather than by the
// template's families: booleans start false, counters at 0.
struct FlagNames {
  std::vector<std::string> flags;
  std::vector<std::string> counters;
};

// `prefix`1 .. `prefix``last`, for FlagNames of numbered families.
std::vector<std::string> numbered(const std::string& prefix, int last);

// The lasting state of a level: booleans and counters addressed by a family
// prefix and a number ("th3", "use12", "kk7"). Scene clips are rebuilt at each
// room entry, so everything that must outlast a room visit lives here.
class LevelFlags {
 public:
  enum class Family { Th, Use, Open, Pan, Pv, Kk, Fr };

  // Every member the level template declares: booleans false, counters at 1
  // unless `counterStarts` gives them another first value.
  explicit LevelFlags(const std::map<std::string, int>& counterStarts = {});
  // Exactly the members `names` declares, and none of the template's.
  explicit LevelFlags(const FlagNames& names);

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
  struct Named {
    int value = 0;
    bool counter = false;
  };
  const Named* named(std::string_view name) const;
  Named* named(std::string_view name);

  std::map<std::pair<Family, int>, int> values_;
  std::map<std::string, Named, std::less<>> named_;
};

}  // namespace engine
