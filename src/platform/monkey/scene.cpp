/*
 * Takes a snapshot of the running game through its automation interface, then walks the clip tree
 * from the main clip to list what a player could press. Places and paths rest on the same ancestor
 * test, so a clip inside the level is named relative to it and other clips relative to the main
 * clip.
 */
#include "platform/monkey/scene.hpp"

#include "platform/headless.hpp"
#include "stage/automation.hpp"
#include "stage/runtime.hpp"

namespace platform::monkey {

bool View::inLevel(const stage::Clip& c) const {
  if (!level) return false;
  for (const stage::Clip* p = &c; p; p = p->parent())
    if (p == level.get()) return true;
  return false;
}

std::string View::placeOf(const stage::Clip& c) const { return inLevel(c) ? levelNumber : "shell"; }

std::string View::pathOf(const stage::Clip& c) const {
  return stage::pathOf(c, inLevel(c) ? level.get() : main.get());
}

View viewOf(HeadlessGame& game) {
  View v;
  std::string error;
  auto& automation = game.automation();
  v.main = automation.resolve("", error);
  v.screen = automation.get("@screen", error).value_or("");
  auto level = automation.resolve("@level", error);
  // A level that resolves but is off the display list counts as no level, and its number stays
  // empty too.
  if (level && level->onDisplayList()) {
    v.level = std::move(level);
    v.levelNumber = automation.get("@shell.lev", error).value_or("?");
  }
  return v;
}

bool takesPresses(const stage::Clip& c) {
  using stage::EventType;
  return c.hasListener(EventType::Press) || c.hasListener(EventType::Click) || c.hasListener(EventType::Release);
}

namespace {

void collect(const View& view, const stage::ClipPtr& c, std::vector<Pressable>& out) {
  // An invisible clip hides its whole branch, so the walk stops here.
  if (!c->visible()) return;
  // A clip that fails this test is only left out of the list; its children are still visited.
  if (c->mouseEnabled() && takesPresses(*c) && c.get() != view.main.get() && c.get() != view.level.get()) {
    std::string path = view.pathOf(*c);
    if (!path.empty()) out.push_back({c, view.placeOf(*c), std::move(path)});
  }
  // Below a clip that keeps the pointer to itself, nothing else is reached.
  if (!c->mouseChildren()) return;
  for (const auto& k : c->children()) collect(view, k, out);
}

}  // namespace

std::vector<Pressable> pressables(const View& view) {
  std::vector<Pressable> out;
  if (view.main && view.main->onStage()) collect(view, view.main, out);
  return out;
}

stage::ClipPtr shownNamed(const stage::ClipPtr& within, const std::string& name) {
  if (!within || !within->visible()) return nullptr;
  // Depth first: a match deep inside an earlier child wins over a later direct child.
  for (const auto& k : within->children()) {
    if (k->name() == name && k->onStage()) return k;
    if (auto found = shownNamed(k, name)) return found;
  }
  return nullptr;
}

}  // namespace platform::monkey
