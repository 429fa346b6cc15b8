/*
 * Stores a level's flags and counters as integers and reaches them by text name or by family and
 * number. One constructor fills the numbered families from a fixed table, the other registers just
 * the names it is given. Lookups by name try the registered names first, then split the name into
 * family and number. Setters never create an entry: writing an unknown name does nothing, and
 * reading one gives false, 0 or no text.
 */
#include "engine/level_flags.hpp"

#include <array>
#include <charconv>

namespace engine {
namespace {

// Both ends are inclusive. A family may have several rows, which leaves gaps: use45 and use51
// exist, use46 to use50 do not.
struct FamilyRange {
  LevelFlags::Family family;
  std::string_view prefix;
  int first, last;
};

// The members the template declares; level content uses the ones it names.
constexpr std::array<FamilyRange, 9> kRanges{{
    {LevelFlags::Family::Th, "th", 1, 42},
    {LevelFlags::Family::Use, "use", 1, 45},
    {LevelFlags::Family::Use, "use", 51, 53},
    {LevelFlags::Family::Open, "open", 1, 36},
    {LevelFlags::Family::Open, "open", 40, 40},
    {LevelFlags::Family::Pan, "pan", 1, 13},
    {LevelFlags::Family::Pv, "pv", 1, 16},
    {LevelFlags::Family::Kk, "kk", 1, 7},
    {LevelFlags::Family::Fr, "fr", 1, 15},
}};

// No prefix here begins another, so at most one can match a name and the order of rows does not
// affect parsing.
constexpr std::array<std::pair<std::string_view, LevelFlags::Family>, 7> kPrefixes{{
    {"open", LevelFlags::Family::Open},
    {"use", LevelFlags::Family::Use},
    {"pan", LevelFlags::Family::Pan},
    {"th", LevelFlags::Family::Th},
    {"pv", LevelFlags::Family::Pv},
    {"kk", LevelFlags::Family::Kk},
    {"fr", LevelFlags::Family::Fr},
}};

bool isCounter(LevelFlags::Family f) { return f == LevelFlags::Family::Kk; }

}  // namespace

// Counters begin at 1 and flags at 0; the given starts then overwrite counters only. A start for a
// flag such as "th3", or for an undeclared counter such as "kk9", is ignored.
LevelFlags::LevelFlags(const std::map<std::string, int>& counterStarts) {
  for (const auto& r : kRanges)
    for (int n = r.first; n <= r.last; ++n) values_[{r.family, n}] = isCounter(r.family) ? 1 : 0;
  for (const auto& [name, value] : counterStarts)
    if (auto p = parse(name); p && isCounter(p->first)) setValue(name, value);
}

std::vector<std::string> numbered(const std::string& prefix, int last) {
  std::vector<std::string> out;
  for (int n = 1; n <= last; ++n) out.push_back(prefix + std::to_string(n));
  return out;
}

// Leaves the family table empty, so "th1" is known here only if listed. A name in both lists ends
// up a counter, since counters are written second.
LevelFlags::LevelFlags(const FlagNames& names) {
  for (const auto& n : names.flags) named_[n] = {};
  for (const auto& n : names.counters) named_[n] = {.counter = true};
}

const LevelFlags::Named* LevelFlags::named(std::string_view name) const {
  auto it = named_.find(name);
  return it == named_.end() ? nullptr : &it->second;
}

LevelFlags::Named* LevelFlags::named(std::string_view name) {
  auto it = named_.find(name);
  return it == named_.end() ? nullptr : &it->second;
}

std::optional<std::pair<LevelFlags::Family, int>> LevelFlags::parse(std::string_view name) {
  for (const auto& [prefix, family] : kPrefixes) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
    auto digits = name.substr(prefix.size());
    int n = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole remainder must be a non-negative number that fits an int: "th12" gives 12, while
    // "th1a" and "th-1" are refused. Leading zeros pass, so "th07" means th7.
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size() || digits.front() == '-') return std::nullopt;
    return std::pair{family, n};
  }
  return std::nullopt;
}

// Consults the fixed table, not the stored values, so the answer is the same however the object
// was built.
bool LevelFlags::declared(Family f, int n) {
  for (const auto& r : kRanges)
    if (r.family == f && n >= r.first && n <= r.last) return true;
  return false;
}

bool LevelFlags::has(std::string_view name) const {
  if (named(name)) return true;
  auto p = parse(name);
  return p && values_.count(*p) != 0;
}

bool LevelFlags::isSet(Family f, int n) const {
  auto it = values_.find({f, n});
  return it != values_.end() && it->second != 0;
}

void LevelFlags::set(Family f, int n, bool on) {
  auto it = values_.find({f, n});
  if (it != values_.end()) it->second = on ? 1 : 0;
}

bool LevelFlags::isSet(std::string_view name) const {
  if (auto* m = named(name)) return m->value != 0;
  auto p = parse(name);
  return p && isSet(p->first, p->second);
}

int LevelFlags::value(std::string_view name) const {
  if (auto* m = named(name)) return m->value;
  auto p = parse(name);
  if (!p) return 0;
  auto it = values_.find(*p);
  return it == values_.end() ? 0 : it->second;
}

// On a counter this overwrites the count with 1 or 0; setValue keeps other numbers.
void LevelFlags::set(std::string_view name, bool on) {
  if (auto* m = named(name)) m->value = on ? 1 : 0;
  else if (auto p = parse(name)) set(p->first, p->second, on);
}

void LevelFlags::setValue(std::string_view name, int v) {
  if (auto* m = named(name)) {
    m->value = v;
    return;
  }
  auto p = parse(name);
  if (!p) return;
  auto it = values_.find(*p);
  if (it != values_.end()) it->second = v;
}

// Counters read as decimal digits, flags as "true" or "false". An unknown name yields no text,
// which callers can tell apart from a false flag.
std::optional<std::string> LevelFlags::text(std::string_view name) const {
  if (auto* m = named(name)) return m->counter ? std::to_string(m->value) : (m->value ? "true" : "false");
  auto p = parse(name);
  auto it = p ? values_.find(*p) : values_.end();
  if (it == values_.end()) return std::nullopt;
  if (isCounter(p->first)) return std::to_string(it->second);
  return it->second ? "true" : "false";
}

}  // namespace engine
