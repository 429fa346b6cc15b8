// The level's fields as the automation protocol reads them.
#include <string>

#include "engine/level.hpp"
#include "engine/names.hpp"
#include "engine/view_stack_level.hpp"
#include "engine/view_stack_link.hpp"
#include "stage/automation.hpp"

namespace engine::view_stack {

namespace {

std::string joined(const std::vector<std::string>& labels) {
  std::string out;
  for (auto& l : labels) {
    if (!out.empty()) out += ' ';
    out += l;
  }
  return out;
}

// "free3" -> 3 when the name is the family's prefix and a number in range.
int familyIndex(std::string_view name, std::string_view prefix, int last) {
  int n = engine::numberAfter(name, prefix);
  return n >= 1 && n <= last ? n : 0;
}

// colour as one number, alpha, blur, strength, quality, inner, knockout
std::string glowText(const stage::Glow& g) {
  long colour = (long{g.color.r} << 16) | (long{g.color.g} << 8) | long{g.color.b};
  auto n = [](double v) { return stage::formatNumber(v); };
  return std::to_string(colour) + " " + n(g.alpha) + " " + n(g.blurX) + " " + n(g.blurY) + " " + n(g.strength) + " " +
         std::to_string(g.quality) + (g.inner ? " true" : " false") + (g.knockout ? " true" : " false");
}

}  // namespace

std::optional<std::string> ViewStack::field(std::string_view name) const {
  if (auto v = level_.flags().text(name)) return v;
  const auto& inv = inventory_;
  const auto& strip = inv.strip();
  if (name == "backArray") return joined(backArray_);
  if (name == "nextArray") return joined(nextArray_);
  if (name == "dummy") return inv.selected() ? std::to_string(*inv.selected()) : "none";
  if (name == "dummyObjMc") return inv.highlightedIcon().empty() ? "none" : inv.highlightedIcon();
  if (name == "currentLabel") return level_.currentLabel();
  if (name == "scount1") return std::to_string(strip.page());
  if (name == "scount2") return std::to_string(strip.scount2());
  if (name == "scount3") return std::to_string(strip.scount3());
  if (name == "glow") return glowText(engine::kIconGlow);
  if (name == "glow1") return glowText(engine::kSlotGlow);
  if (name == "space") return std::to_string(strip.space());
  if (name == "panelArray") {
    std::string out;
    for (auto& p : design_.panelItems) out += " " + std::to_string(p.item);
    return out;
  }
  if (name == "xpos" || name == "ypos") {
    std::string out;
    for (int i = 1; i <= inv.layout().slots; ++i) {
      if (!out.empty()) out += ' ';
      auto h = inv.home(i);
      out += stage::formatNumber(name == "xpos" ? h.x : h.y);
    }
    return out;
  }
  // Per slot and per icon: free3, objId3, refId12, id12.
  if (int i = familyIndex(name, "free", inv.layout().slots)) return std::to_string(strip.slot(i).free);
  if (int i = familyIndex(name, "objId", inv.layout().slots)) return std::to_string(strip.slot(i).objectId);
  if (int n = familyIndex(name, "refId", inv.items())) return std::to_string(strip.refid(n));
  // An icon keeps its number from its first placement on.
  if (int n = familyIndex(name, "id", inv.items())) return std::to_string(strip.refid(n) ? n : 0);
  // A puzzle's own fields, while its view is shown.
  for (auto puzzle : design_.puzzles)
    if (auto p = level_.child(puzzle))
      if (auto v = p->field(name)) return v;
  return std::nullopt;
}

}  // namespace engine::view_stack
