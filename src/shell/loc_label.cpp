/*
 * Fills the captions of label clips from a single table that ties each symbol to a slot, a key and
 * a delay. registerLabelClasses() makes every symbol create a LocLabel bound to its own table row.
 * On its first frame the clip starts a timer, and when that fires it passes slot and key to the
 * level host, which handles the text from there.
 */
#include "shell/loc_label.hpp"

#include "engine/level_host.hpp"
#include "shell/alive.hpp"
#include "stage/runtime.hpp"

namespace shell {

// A slot number is not unique: slot 10 serves the fourth level's label, the congratulation and the
// overall time. The screen decides which text field a slot means, so a row's number has to suit
// the screen its symbol sits on.
const std::vector<LabelSymbol>& labelSymbols() {
  // The quit dialog's labels wait longer, so that the dialog's own screen
  // has settled before they ask.
  static const std::vector<LabelSymbol> symbols{
      {"shell_lbl_play", 1, "IDS_TR_PLAY=", 0},
      {"shell_lbl_more_games", 2, "IDS_TR_MORE_GAMES=", 0},
      {"shell_lbl_are_you_sure", 3, "IDS_TR_ARE_YOU_SURE=", 100},
      {"shell_lbl_yes", 4, "IDS_TR_YES=", 100},
      {"shell_lbl_no", 5, "IDS_TR_NO=", 100},
      {"shell_lbl_level_select_title", 6, "IDS_TR_LEVEL_SELECT=", 0},
      {"shell_lbl_level1", 7, "IDS_TR_LEVEL_1=", 0},
      {"shell_lbl_level2", 8, "IDS_TR_LEVEL_2=", 0},
      {"shell_lbl_level3", 9, "IDS_TR_LEVEL_3=", 0},
      {"shell_lbl_level4", 10, "IDS_TR_LEVEL_4=", 0},
      {"shell_lbl_level5", 11, "IDS_TR_LEVEL_5=", 0},
      {"shell_lbl_options_level_select", 1, "IDS_TR_LEVEL_SELECT=", 0},
      {"shell_lbl_options_menu", 7, "IDS_TR_MENU=", 0},
      {"shell_lbl_options_walkthrough", 8, "IDS_TR_WALKTHROUGH=", 0},
      {"shell_lbl_sound_off", 9, "IDS_TR_SOUND_OFF=", 0},
      {"shell_lbl_sound_on", 9, "IDS_TR_SOUND_ON=", 0},
      {"shell_lbl_option", 17, "IDS_TR_OPTION=", 0},
      {"shell_lbl_level_completed", 18, "IDS_TR_LEVEL_COMPLETED=", 0},
      {"shell_lbl_congratulation", 10, "IDS_TR_CONGRATULATION=", 0},
      {"shell_lbl_rate_this_game", 11, "IDS_TR_RATE_THIS_GAME=", 0},
      {"shell_lbl_next", 12, "IDS_TR_NEXT=", 0},
      {"shell_lbl_overall_time", 10, "IDS_TR_OVER_ALL_TIME=", 0},
      {"shell_lbl_game_score", 11, "IDS_TR_GAME_SCORE=", 0},
      {"shell_lbl_back", 12, "IDS_TR_BACK=", 0},
      {"shell_lbl_new_level_coming_soon", 13, "IDS_TR_NEW_LEVEL_COMING_SOON=", 0},
      {"shell_lbl_replay", 14, "IDS_TR_REPLAY=", 0},
  };
  return symbols;
}

void LocLabel::init() {
  addFrameScript(1, [this] {
    // Even a delay of 0 goes through the clock, so the request is not made from inside the frame
    // script itself.
    runtime().clock().setTimeout(label_.delayMs, whileAlive(*this, [this] {
      // With no host to be found, the label asks for nothing and keeps the text it has.
      if (auto* host = engine::hostOf(*this)) host->locText(label_.slot, std::string(label_.key));
    }));
  });
}

void registerLabelClasses(stage::Runtime& rt) {
  // Capturing by reference is sound because the table is static and never changes, and each
  // LocLabel keeps a reference to its row as well.
  for (const auto& label : labelSymbols())
    rt.registerClass(std::string(label.symbol), [&label] { return std::make_shared<LocLabel>(label); });
}

}  // namespace shell
