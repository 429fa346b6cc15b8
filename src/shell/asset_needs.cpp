// Everything the shell's code addresses in the clip library, so that
// --check-assets finds a renamed child before a player does.
#include "shell/label_slots.hpp"
#include "shell/languages.hpp"
#include "shell/loc_label.hpp"
#include "shell/shell_game.hpp"
#include "stage/library.hpp"

namespace shell {

// Builds a flat list of symbol, child path and frame. An empty path stands for the symbol itself,
// and a frame is given either as a number or as a label. Languages, label slots and label symbols
// are read from the shell's own tables, so new entries there are covered without an edit here; the
// other names are written out and must follow the code that looks them up.
std::vector<stage::AssetNeed> shellAssetNeeds() {
  std::vector<stage::AssetNeed> needs;
  auto need = [&needs](std::string symbol, std::string path, std::string frame = "") {
    needs.push_back({std::move(symbol), std::move(path), std::move(frame)});
  };
  const std::string main = "Mainclass";
  for (const char* label : {"playPage", "levelpage", "addlevel", "escapepage", "scorepage"}) need(main, "", label);
  need(main, "", "7");
  for (const char* child : {"play_btn", "more_btn", "combobox/txt", "langbox", "gamesPanel_mc", "gamesClose_mc",
                            "gamesClose_mc/yes_btn", "gamesClose_mc/no_btn", "nextlevel", "prevlevel", "cont_mc",
                            "options", "ophide", "stopPanel", "optionsPanel/closeOp", "totaltime_mc",
                            "totalscore_mc", "preloader"})
    need(main, child);
  need(main, "optionsPanel/sound", "2");
  need(main, "combobox/flag", "en");
  // The row's number comes from the language's index, not its flag: index 5 asks for
  // langbox/lb5/txt, and for the frame rm on langbox/lb5/flag.
  for (const auto& language : languages()) {
    std::string row = "langbox/lb" + std::to_string(language.index);
    need(main, row + "/txt");
    need(main, row + "/flag", std::string(language.flag));
  }
  for (int n = 1; n <= 5; ++n) need(main, "coml/comlevel/levl" + std::to_string(n), "2");
  // Every text field a label slot fills, on the screen that shows it.
  for (const char* screen : {"playPage", "levelpage", "addlevel", "escapepage", "scorepage"})
    for (int slot = 1; slot <= kSlotCount; ++slot)
      if (auto target = slotTarget(slot, screen); target && !target->inLevel) need(main, target->path);
  for (const auto& label : labelSymbols()) need(std::string(label.symbol), "txt");

  need("PreloaderClass", "", "2");
  for (const char* child : {"clip_mc", "up_mc", "down_mc", "close_mc"}) need("shell_games_panel", child);
  // GamesPanel passes over a missing tile or title silently, so a renamed one has to be caught
  // here. The count must match Settings::kMoreGames.
  for (int n = 1; n <= 17; ++n) need("shell_games_panel", "clip_mc/link" + std::to_string(n) + "/title");
  // The close buttons are looked up by HouseCard and the rating paths by HouseRatingPrompt, which
  // both skip a child they cannot find.
  for (const char* child : {"banner", "interstitial/close_btn", "advert/close_btn", "rating/title", "rating/message",
                            "rating/rate_btn/txt", "rating/later_btn/txt", "rating/never_btn/txt"})
    need("shell_adverts", child);
  return needs;
}

}  // namespace shell
