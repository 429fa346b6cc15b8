/*
 * Turns a level's design into the Book the lantern searches: the ways between places, the strip's
 * names and the functions that read the player's position. Places are plain strings matched by
 * equality, so waysOf and engineStanding must spell them alike, such as "bg1/hit3" for a zoom.
 */
#include "engine/hint_map.hpp"

#include <string>

#include "engine/names.hpp"

namespace engine::hints {

namespace {

std::string area(int k) { return "hit" + std::to_string(k); }

// The path of the strip's icons below the level, without their number.
std::string stripIcon(const StripLayout& strip) { return std::string(strip.parent) + "/" + std::string(strip.icon); }

// An area listed in leadsTo is a doorway and gets a single way to the other room. Any other area
// becomes a place of its own, with a way in and a way back by the room's back button.
void addZoomAreas(std::vector<Way>& ways, const RoomDesign& room) {
  for (std::size_t i = 1; i <= room.zoomFactors.size(); ++i) {
    int k = static_cast<int>(i);
    if (auto lead = room.leadsTo.find(k); lead != room.leadsTo.end()) {
      ways.push_back({room.label, lead->second, area(k)});
      continue;
    }
    std::string zoomed = room.label + "/" + area(k);
    ways.push_back({room.label, zoomed, area(k)});
    ways.push_back({zoomed, room.label, room.backButton});
  }
}

}  // namespace

std::vector<Way> waysOf(const LevelDesign& design) {
  std::vector<Way> ways;
  const auto& rooms = design.rooms;
  for (std::size_t r = 0; r < rooms.size(); ++r) {
    addZoomAreas(ways, rooms[r]);
    // Every room but the main one leads back to it from its unzoomed view.
    if (r > 0) ways.push_back({rooms[r].label, rooms[0].label, rooms[r].backButton});
  }
  for (int n = 1; n <= design.panelCount; ++n) {
    std::string panel = "panel" + std::to_string(n);
    // Panel n belongs to item n; passing n lets the lantern page the strip when the icon is out of
    // sight. The closing way is looked up by its `from` alone, so its `to` stays empty.
    ways.push_back({"", panel, stripIcon(design.strip) + std::to_string(n), n});
    ways.push_back({panel, "", panel + "/close1"});
  }
  return ways;
}

Standing engineStanding(const LevelState& level, std::string_view icon) {
  Standing s;
  s.place = level.field("room").value_or("");
  // Room "bg1" with zoom "3" gives "bg1/hit3"; "0" means unzoomed and leaves the room's own name.
  if (auto z = level.field("zoom"); z && *z != "0") s.place += "/hit" + *z;
  if (auto p = level.field("openPanel"); p && *p != "0") s.panel = "panel" + *p;
  if (auto d = level.field("dummy")) s.selected = numberAfter(*d, icon);
  return s;
}

Book engineBook(const LevelDesign& design, std::vector<Step> steps) {
  Book book;
  book.ways = waysOf(design);
  book.steps = std::move(steps);
  book.strip = {.icon = stripIcon(design.strip), .slotField = "refid", .next = "next_inv", .prev = "prev_inv"};
  // The icon name is captured as its own string, so the function does not refer back to the
  // design.
  book.where = [icon = std::string(design.strip.icon)](const LevelState& level) { return engineStanding(level, icon); };
  // A zoom in motion, or a scene playing under the blocker with no panel open.
  book.busy = [](const LevelState& level) {
    return level.visible("stop_mc") || (level.visible("panel_stop_mc") && level.field("openPanel") == "0");
  };
  return book;
}

}  // namespace engine::hints
