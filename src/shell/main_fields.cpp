// The shell's fields by their names, for the automation protocol.
#include <charconv>

#include "shell/label_slots.hpp"
#include "shell/main_clip.hpp"
#include "stage/automation.hpp"

namespace shell {
namespace {

std::string boolText(bool b) { return b ? "true" : "false"; }

// The number after `prefix` in `name` if it is in [lo, hi], or 0.
int member(std::string_view name, std::string_view prefix, int lo, int hi) {
  if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size()) return 0;
  int n = 0;
  auto digits = name.substr(prefix.size());
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The whole rest of the name must be a number: with prefix "tId", "tId3" gives 3, while "tId3x"
  // and "tId9" give 0. Since 0 means no match, `lo` has to be at least 1.
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size() || n < lo || n > hi) return 0;
  return n;
}

}  // namespace

// Tries the names in order and gives the first match as text. An unknown name yields nullopt,
// while a known field that holds no value yields "none", so a caller can tell the two apart.
std::optional<std::string> Mainclass::field(std::string_view name) const {
  if (name == "lev") return std::to_string(lev_);
  if (name == "bgClip") return bgClip_ ? bgClip_->name() : "none";
  if (name == "selvar") return boolText(selvar_);
  // A result of 0 makes the condition false, so a name such as "hfj4" simply falls through to the
  // later tests.
  if (int n = member(name, "hfj", 1, 3)) return boolText(hfj_[static_cast<std::size_t>(n)]);
  if (name == "pauseSoundVar") return boolText(pauseSoundVar_);
  if (name == "soundVar") return boolText(soundVar_);
  if (name == "selectCnt") return stage::formatNumber(progress_.selectCnt);
  if (int n = member(name, "gameScore", 1, kLevelCount)) return std::to_string(progress_.score(n));
  if (int n = member(name, "timeCount", 1, kLevelCount)) return std::to_string(progress_.time(n));
  if (int n = member(name, "tId", 1, kLevelCount)) return levelTimerRunning(n) ? "running" : "stopped";
  if (name == "overallScore") return std::to_string(overallScore_);
  if (name == "overallTime") return std::to_string(overallTime_);
  if (name == "strloc") return std::to_string(strloc_);
  if (name == "loc1") return loc1_.value_or("none");
  // Presence is tested, not the number, so a held 0 reads "0". loadcook stores 0 when there is no
  // frame, so "none" can turn into "0" after a restart.
  if (name == "loc2") return loc2_ ? std::to_string(*loc2_) : "none";
  // A slot shows the key it was given, such as "IDS_TR_PLAY=", and not the caption found for it;
  // slots cleared by referstring read "none".
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if (name == slotFieldName(slot)) return slots_[static_cast<std::size_t>(slot)].value_or("none");
  if (name == "getstring2") return "none";  // the one name no slot uses
  if (name == "adDisplay") return boolText(adDisplay_);
  if (name == "adTimer") return boolText(adTimer_);
  if (name == "adCnt") return std::to_string(adCnt_);
  if (name == "adId") return runtime().clock().pending(adId_) ? "running" : "stopped";
  if (name == "adCallVar") return boolText(adCallVar_);
  // The more-games panel's own fields, while a screen holds the panel.
  if (name == "movePanVar") {
    // The cast gives null both when the panel is absent and when the clip has another type; either
    // way the answer is "false", not nullopt.
    auto panel = std::dynamic_pointer_cast<GamesPanel>(find("gamesPanel_mc"));
    return boolText(panel && panel->movePanVar());
  }
  if (name == "linkArray") return std::to_string(moreGames().size());
  if (name == "musicLoops") return std::to_string(musicLoops());
  return std::nullopt;
}

}  // namespace shell
