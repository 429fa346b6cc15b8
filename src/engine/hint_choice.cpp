#include "engine/hint_choice.hpp"

#include <charconv>
#include <deque>
#include <map>

namespace engine::hints {

namespace {

int number(const std::optional<std::string>& text) {
  if (!text) return 0;
  int n = 0;
  auto r = std::from_chars(text->data(), text->data() + text->size(), n);
  return r.ec == std::errc() ? n : 0;
}

// The tap that shows item `item`'s icon: the icon itself when its slot is on
// the page shown, else the arrow towards that page. Nullopt: not in the strip.
std::optional<std::string> iconTap(const Book& book, const LevelState& level, int item) {
  const Strip& s = book.strip;
  int slot = number(level.field(s.slotField + std::to_string(item)));
  if (slot < 1) return std::nullopt;
  int page = (slot - 1) / s.perPage, shown = number(level.field(s.pageField));
  if (page > shown) return s.next;
  if (page < shown) return s.prev;
  return s.icon + std::to_string(item);
}

struct Hop {
  std::string tap;
  int item = 0;
};

// The first tap of the shortest way from `from` to `to` among the ways
// between rooms and zooms; nullopt when none leads there.
std::optional<Hop> firstHop(const Book& book, const std::string& from, const std::string& to) {
  std::map<std::string, Hop> first;  // place reached -> the first tap taken to reach it
  std::deque<std::string> queue{from};
  first[from] = {};
  while (!queue.empty()) {
    std::string at = queue.front();
    queue.pop_front();
    if (at == to) return first[at];
    for (const Way& w : book.ways) {
      if (w.from != at || first.contains(w.to)) continue;
      first[w.to] = at == from ? Hop{w.tap, w.item} : first[at];
      queue.push_back(w.to);
    }
  }
  return std::nullopt;
}

}  // namespace

bool holds(const LevelState& level, const Check& check) {
  bool is = false;
  if (check.frame > 0) {
    auto f = level.frame(check.name);
    is = f && *f == check.frame;
  } else {
    auto v = level.field(check.name);
    is = v && *v == check.value;
  }
  return is == check.holds;
}

bool holdsAll(const LevelState& level, const Checks& checks) {
  for (const Check& c : checks)
    if (!holds(level, c)) return false;
  return true;
}

std::optional<int> nextStep(const Book& book, const LevelState& level) {
  for (std::size_t i = 0; i < book.steps.size(); ++i) {
    const Step& s = book.steps[i];
    if (holdsAll(level, s.needs) && !(holdsAll(level, s.done) && !s.done.empty())) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<Pointing> pointTowards(const Book& book, const LevelState& level, const Standing& standing,
                                     const Spot& spot, int item) {
  auto tapOf = [&](const Hop& hop) -> std::optional<Pointing> {
    if (!hop.item) return Pointing{hop.tap, {hop.tap}};
    auto t = iconTap(book, level, hop.item);
    if (!t) return std::nullopt;
    return Pointing{*t, {*t}};
  };
  bool here = standing.panel.empty() ? spot.place == standing.place : spot.place == standing.panel;
  if (here) {
    if (item && standing.selected != item) {
      // The item first; the hotspot it goes on glows with it.
      auto t = iconTap(book, level, item);
      if (!t) return std::nullopt;
      return Pointing{*t, {*t, spot.path}};
    }
    Pointing p{spot.path, {spot.path}};
    p.atTarget = true;
    return p;
  }
  if (!standing.panel.empty()) {
    // A panel covers the room: close it first.
    for (const Way& w : book.ways)
      if (w.from == standing.panel) return tapOf({w.tap, w.item});
    return std::nullopt;
  }
  for (const Way& w : book.ways)
    if (w.from.empty() && w.to == spot.place) return tapOf({w.tap, w.item});
  auto hop = firstHop(book, standing.place, spot.place);
  if (!hop) return std::nullopt;
  return tapOf(*hop);
}

std::optional<Pointing> choose(const Book& book, const LevelState& level, bool clue) {
  auto row = nextStep(book, level);
  if (!row || !book.where) return std::nullopt;
  const Step& step = book.steps[static_cast<std::size_t>(*row)];
  Standing standing = book.where(level);
  bool toClue = clue && step.clue;
  auto p = toClue ? pointTowards(book, level, standing, *step.clue)
                  : pointTowards(book, level, standing, step.target, step.kind == Kind::Use ? step.item : 0);
  if (!p) return std::nullopt;
  p->step = *row;
  p->clue = toClue;
  return p;
}

}  // namespace engine::hints
