#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "stage/clip.hpp"

namespace stage {

class Runtime;

// A name of the game's own that protocol paths may start with ("@NAME"):
// a clip that comes and goes, or a set of fields, or both.
struct NamedRoot {
  std::string what;  // how answers speak of it ("no running WHAT")
  // Its clip, which paths below the name are found in; empty when the name
  // stands for fields alone. Null while there is none.
  std::function<std::shared_ptr<Clip>()> clip;
  // Its fields, asked before its clip's properties; nullopt: not one of them.
  std::function<std::optional<std::string>(std::string_view)> field;
};

// What the protocol asks of the game that runs on the runtime.
struct AutomationHooks {
  std::function<std::shared_ptr<Clip>()> mainClip;
  std::map<std::string, NamedRoot, std::less<>> roots;  // by "@NAME"
  std::function<std::optional<std::string>(std::string_view)> storeValue;  // nullopt: key absent
  // `@platform` fields of the game's own services, asked before the
  // runtime's; nullopt: not one of them.
  std::function<std::optional<std::string>(std::string_view)> platformField;
  std::function<bool()> musicPlaying;
  std::function<bool(const std::string& file, std::string& error)> shot;
};

// The line protocol by which the headless game is driven and inspected:
// one command in, one answer out ("ok", "ok VALUE" or "err MESSAGE").
class Automation {
 public:
  Automation(Runtime& rt, AutomationHooks hooks) : rt_(rt), hooks_(std::move(hooks)) {}

  struct Answer {
    bool ok = true;
    std::string text;  // value for ok, message for err
    bool quit = false;
    std::string line() const { return ok ? (text.empty() ? "ok" : "ok " + text) : "err " + text; }
  };
  Answer execute(const std::string& line);

  // Exposed for tests: the value `get` would answer.
  std::optional<std::string> get(const std::string& target, std::string& error);
  // A stage point where a tap reaches `clip`, or an explanation.
  std::optional<Point> tapPoint(const std::shared_ptr<Clip>& clip, std::string& why);
  std::shared_ptr<Clip> resolve(const std::string& path, std::string& error);

 private:
  // The named root `path` starts with, the rest of the path after its name.
  const NamedRoot* rootOf(std::string_view path, std::string_view& rest) const;

  Runtime& rt_;
  AutomationHooks hooks_;
};

std::string formatNumber(double v);
// The path of `c` from the main clip.
std::string pathOf(const Clip& c, const Clip* mainClip);

}  // namespace stage
