#include "platform/monkey/observer.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/headless.hpp"
#include "stage/automation.hpp"
#include "stage/runtime.hpp"

namespace platform::monkey {
namespace {

// The screen of the way out of the museum, after the last wing.
constexpr std::string_view kEscapeScreen = "escapepage";

bool onScreen(const stage::Clip& c) {
  if (!c.onStage()) return false;
  const stage::StageFormat& format = c.runtime().format();
  stage::Rect screen{0, 0, format.width, format.height};
  return !c.stageBounds().intersected(screen).empty();
}

}  // namespace

// Close-ups of items are the level's children named after the level's
// close-ups and a number.
bool Observer::isCloseUp(const stage::Clip& c) const {
  const auto& n = c.name();
  return std::any_of(landmarks_.closeUps.begin(), landmarks_.closeUps.end(), [&n](const std::string& prefix) {
    return n.starts_with(prefix) && n.size() > prefix.size() && std::isdigit(static_cast<unsigned char>(n.back()));
  });
}

bool Observer::exitBannerShows(const stage::Clip& level) const {
  for (const auto& name : landmarks_.exitBanners)
    if (auto banner = level.child(name); banner && onScreen(*banner)) return true;
  return false;
}

void Observer::look(HeadlessGame& game, const View& view, const std::vector<Pressable>& shown) {
  if (!view.screen.empty()) coverage_.add(Coverage::kScreen, "-", view.screen);
  if (view.screen == kEscapeScreen) coverage_.add(Coverage::kEscape, "-", "reached");
  for (const auto& p : shown) coverage_.add(Coverage::kTakesPresses, p.place, p.path);

  std::string error;
  // A game without adverts answers no such field: it never asks for one.
  int interstitials = 0;
  if (auto asked = game.automation().get("@platform.interstitials", error))
    std::from_chars(asked->data(), asked->data() + asked->size(), interstitials);
  bool askedNow = interstitials > interstitials_;
  interstitials_ = interstitials;
  if (!view.level) return;

  const std::string& lev = view.levelNumber;
  coverage_.add(Coverage::kLevel, "-", lev);
  std::string label = view.level->currentLabel();
  if (!label.empty() && !label.starts_with("zs")) coverage_.add(Coverage::kRoom, lev, label);
  if (auto area = zoomArea(game, view, label); !area.empty()) {
    coverage_.add(Coverage::kZoom, lev, area);
    place_ = area;
  } else if (place_.empty()) {
    place_ = label;
  }
  for (const auto& k : view.level->children())
    if (isCloseUp(*k) && onScreen(*k)) coverage_.add(Coverage::kPanel, lev, k->name());
  // Each solved puzzle asks for an interstitial; the close-up last entered
  // names it.
  if (askedNow) coverage_.add(Coverage::kPuzzle, lev, place_.empty() ? "?" : place_);
  if (exitBannerShows(*view.level)) coverage_.add(Coverage::kExit, lev, "done");
}

std::string Observer::zoomArea(HeadlessGame& game, const View& view, const std::string& label) {
  if (level_.lock() != view.level) {
    level_ = view.level;
    mainArea_ = sideArea_ = "0";
    place_.clear();
  }
  if (label.starts_with("zs")) return label;
  // The levels that zoom inside a room keep the area last zoomed into, one
  // field for the main room and one for the side room; a change is a zoom.
  // The area is named after the room it lies in, not the room it may have
  // led into by the time it is seen.
  std::string error, area;
  auto main = game.automation().get("@level.pzhbg1", error);
  auto side = game.automation().get("@level.pzhbgk1", error);
  auto roomOf = [&](const char* field) { return game.automation().get(field, error).value_or(label); };
  if (main && *main != mainArea_ && *main != "0") area = roomOf("@level.mainRoom") + "/" + *main;
  if (side && *side != sideArea_ && *side != "0") area = roomOf("@level.sideRoom") + "/" + *side;
  if (main) mainArea_ = *main;
  if (side) sideArea_ = *side;
  return area;
}

void Observer::pressing(const View& view, const stage::Clip* hit) {
  for (const stage::Clip* c = hit; c && c != view.main.get(); c = c->parent()) {
    if (c == view.level.get() || !takesPresses(*c)) continue;
    std::string path = view.pathOf(*c);
    if (!path.empty()) coverage_.add(Coverage::kPressed, view.placeOf(*c), path);
  }
}

}  // namespace platform::monkey
