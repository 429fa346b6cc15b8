/*
 * Maps a label slot and the current screen to the text field to fill. The same slot can lead to
 * different fields on different screens, and an empty result means that the slot has nothing to
 * fill there. Paths start at the main clip, except slot 18, which lies in the running level.
 */
#include "shell/label_slots.hpp"

namespace shell {
namespace {

std::string levelButton(int n) { return "coml/comlevel/levl" + std::to_string(n) + "/level/txt"; }

}  // namespace

std::optional<SlotTarget> slotTarget(int slot, std::string_view screen) {
  // Several slots are shared by screens that never show at the same time,
  // so a few slots serve the whole game.
  const bool host = screen == "addlevel", escape = screen == "escapepage", score = screen == "scorepage";
  auto at = [](std::string p) { return SlotTarget{false, std::move(p)}; };
  switch (slot) {
    case 1: return at(host ? "optionsPanel/levelSelectBtn/txt" : "play_btn/txt");
    case 2: return at("more_btn/txt");
    case 3: return at("gamesClose_mc/aru/txt");
    case 4: return at("gamesClose_mc/yes_btn/txt");
    case 5: return at("gamesClose_mc/no_btn/txt");
    case 6: return at("lve/txt");
    // For slots 7 to 11 the level buttons are the fallback, so a screen not named above, such as
    // playPage, gets them too.
    case 7: return at(host ? "optionsPanel/menuBtn/txt" : levelButton(1));
    case 8: return at(host ? "optionsPanel/walk_mc/txt" : levelButton(2));
    case 9: return at(host ? "optionsPanel/sound/txt" : levelButton(3));
    case 10: return at(escape ? "well/txt" : score ? "overall/txt" : levelButton(4));
    case 11: return at(escape ? "rate_mc/txt" : score ? "gamesc/txt" : levelButton(5));
    case 12:
      if (escape) return at("nextbtnn/txt");
      if (score) return at("backbtnn/txt");
      return std::nullopt;
    case 13:
      if (score) return at("newlevel_mc/txt");
      return std::nullopt;
    case 14:
      if (score) return at("Again_btn/txt");
      return std::nullopt;
    case 17: return at("options/txt");
    case 18: return SlotTarget{true, "levelCompleted/txt"};
    // Slots 15 and 16 end here although they lie within kSlotCount, so a loop over the slots must
    // test the result.
    default: return std::nullopt;
  }
}

std::string slotFieldName(int slot) {
  // The first two slots break the numbering: getstring1 belongs to slot 2, not slot 1.
  if (slot == 1) return "getstring";
  if (slot == 2) return "getstring1";
  return "getstring" + std::to_string(slot);
}

}  // namespace shell
