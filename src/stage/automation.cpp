/*
 * Runs one text command against the game and answers with a value or an error message. execute()
 * splits the line into words and picks the command; those that name a clip go through resolve(),
 * which starts at the main clip or at a named root, and get() reads one property of what it finds.
 * A tap first asks tapPoint() for a spot where the stage's hit test reaches the clip, so a covered
 * clip gives an error instead of a tap on its cover. Nothing is remembered here between commands:
 * the state lies in the runtime and behind the hooks.
 */
#include "stage/automation.hpp"

#include <charconv>
#include <cmath>
#include <sstream>
#include <variant>
#include <vector>

#include "stage/runtime.hpp"
#include "stage/vector_art.hpp"

namespace stage {

// Whole numbers below 1e15 in size are written without fraction or exponent, so 3.0 reads 3,
// negative zero reads 0, and the cast to long long cannot overflow. Other values get the shortest
// text that reads back as the same double, which fits the buffer easily.
std::string formatNumber(double v) {
  if (std::isfinite(v) && std::floor(v) == v && std::abs(v) < 1e15) {
    return std::to_string(static_cast<long long>(v));
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Collects names while climbing, then joins them in reverse. Unnamed clips are left out, so the
// path may have fewer steps than the tree; the main clip itself gives an empty path, and a null
// mainClip makes the climb go on to the topmost parent.
std::string pathOf(const Clip& c, const Clip* mainClip) {
  std::vector<std::string> parts;
  for (const Clip* p = &c; p && p != mainClip; p = p->parent())
    if (!p->name().empty()) parts.push_back(p->name());
  std::string out;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += *it;
  }
  return out;
}

namespace {

// An hour. Every timer and frame due in a wait runs, so a far longer one
// would keep a script busy for days; beyond 2^63 microseconds the clock
// would not even count it.
constexpr double kLongestWaitMs = 3600.0 * 1000;

// The stage box of what a clip draws: the opaque points of its pictures
// and of its visible children's, sampled on a grid over each picture's
// viewBox. A picture's viewBox often leaves room around it, so this is the
// size a player sees, which its bounds overstate.
Rect drawnBounds(const Clip& c) {
  // Takes 96 by 96 samples per picture, each at the centre of its cell, and adds the whole cell
  // when the centre is opaque. With a viewBox 192 wide the cells are 2 wide and the first centre
  // lies 1 in, so a fully opaque picture still yields its full width. Detail finer than a cell can
  // slip through. The clip's own visible flag is not consulted, only those of its descendants.
  Rect out;
  if (auto g = std::get_if<GraphicContent>(&c.content()); g && g->art) {
    constexpr int kSteps = 96;
    const Rect vb = g->art->viewBox();
    const Affine m = c.stageMatrix();
    for (int j = 0; j < kSteps; ++j)
      for (int i = 0; i < kSteps; ++i) {
        const Point p{vb.x + (i + 0.5) * vb.w / kSteps, vb.y + (j + 0.5) * vb.h / kSteps};
        if (!g->art->opaqueAt(p)) continue;
        const Rect cell{p.x - vb.w / (2 * kSteps), p.y - vb.h / (2 * kSteps), vb.w / kSteps, vb.h / kSteps};
        out = out.united(m.mapRect(cell));
      }
  }
  for (auto& child : c.children())
    if (child->visible()) out = out.united(drawnBounds(*child));
  return out;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

// The whole word must be a number: 12px, an empty word and a leading plus sign are refused. inf
// and nan do parse, which is why callers that need a real amount also test isfinite.
std::optional<double> parseNumber(const std::string& s) {
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string boolText(bool b) { return b ? "true" : "false"; }

bool isAncestorOrSelf(const Clip* a, const Clip* c) {
  for (; c; c = c->parent())
    if (c == a) return true;
  return false;
}

// Does a hit on `target` count as reaching `want`? It does when the target
// is `want` or inside it, or a container that takes the pointer for it.
bool reaches(const Clip* target, const Clip* want) {
  if (!target) return false;
  if (isAncestorOrSelf(want, target)) return true;
  if (isAncestorOrSelf(target, want)) {
    // Climbs from the wanted clip's parent up to the target, looking for a container with
    // mouseChildren off. Such a container takes the hits meant for its children, so hitting it is
    // as near as a pointer can come. If there is none, the target was hit in its own right and the
    // wanted clip was missed.
    for (const Clip* c = want->parent(); c; c = c->parent()) {
      if (!c->mouseChildren()) return true;
      if (c == target) break;
    }
  }
  return false;
}

}  // namespace

const NamedRoot* Automation::rootOf(std::string_view path, std::string_view& rest) const {
  // The longest name wins, so that one name may begin another.
  const NamedRoot* found = nullptr;
  std::size_t length = 0;
  // Given roots @level and @level2, the path @level2/door picks the second. The test is on the
  // prefix alone, so @levels matches @level and leaves an s in rest, which resolve() refuses as a
  // bad path.
  for (const auto& [name, root] : hooks_.roots)
    if (path.substr(0, name.size()) == name && name.size() >= length) {
      found = &root;
      length = name.size();
    }
  if (found) rest = path.substr(length);
  return found;
}

// The main clip must exist even for a path under a named root. Each null result comes with a
// message in error, while success leaves error untouched.
std::shared_ptr<Clip> Automation::resolve(const std::string& path, std::string& error) {
  auto main = hooks_.mainClip ? hooks_.mainClip() : nullptr;
  if (!main) {
    error = "no main clip";
    return nullptr;
  }
  std::string_view rest = path;
  std::shared_ptr<Clip> base = main;
  if (!rest.empty() && rest[0] == '@') {
    const NamedRoot* root = rootOf(path, rest);
    if (!root || !root->clip) {
      error = "unknown path '" + path + "'";
      return nullptr;
    }
    base = root->clip();
    if (!base) {
      error = "no running " + root->what;
      return nullptr;
    }
    if (!rest.empty() && rest[0] != '/') {
      error = "bad path '" + path + "'";
      return nullptr;
    }
  }
  auto c = base->find(rest);
  if (!c) error = "no clip '" + path + "'";
  return c;
}

std::optional<Point> Automation::tapPoint(const std::shared_ptr<Clip>& clip, std::string& why) {
  if (!clip->onDisplayList()) {
    why = "not on the display list";
    return std::nullopt;
  }
  if (!clip->onStage()) {
    why = "hidden";
    return std::nullopt;
  }
  Rect stageRect{0, 0, rt_.format().width, rt_.format().height};
  // Cutting the box to the stage first means that a clip half outside is tried at the centre of
  // the part still on it.
  Rect b = clip->stageBounds().intersected(stageRect);
  if (b.empty()) {
    why = clip->stageBounds().empty() ? "has no area" : "off the stage";
    return std::nullopt;
  }
  auto& st = rt_.stage();
  auto tryAt = [&](Point p) { return reaches(st.hitTest(p).get(), clip.get()); };
  Point centre{b.x + b.w / 2, b.y + b.h / 2};
  if (tryAt(centre)) return centre;
  // Coarse grids come first, as they find a large open area in few tries; all four together cost
  // at most 25 + 81 + 289 + 1089 = 1484 hit tests. With n = 5 the samples lie at 0.1, 0.3, 0.5,
  // 0.7 and 0.9 of the box. A gap narrower than the finest spacing can be missed, and the clip
  // then counts as unreachable.
  for (int n : {5, 9, 17, 33}) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        Point p{b.x + b.w * (i + 0.5) / n, b.y + b.h * (j + 0.5) / n};
        if (tryAt(p)) return p;
      }
  }
  // The explanation names only what lies at the centre, though the grid points failed too.
  auto top = st.hitTest(centre);
  auto main = hooks_.mainClip ? hooks_.mainClip() : nullptr;
  why = top ? "covered by '" + pathOf(*top, main.get()) + "'" : "does not catch the pointer";
  return std::nullopt;
}

std::optional<std::string> Automation::get(const std::string& target, std::string& error) {
  if (target == "@screen") {
    auto main = hooks_.mainClip ? hooks_.mainClip() : nullptr;
    if (!main) { error = "no main clip"; return std::nullopt; }
    auto l = main->frameLabel();
    return l.empty() ? std::to_string(main->currentFrame()) : l;
  }
  // Splits at the last dot, so a/b.c.x means the property x of the path a/b.c.
  auto dot = target.rfind('.');
  if (dot == std::string::npos) {
    error = "expected PATH.PROP, got '" + target + "'";
    return std::nullopt;
  }
  std::string path = target.substr(0, dot), prop = target.substr(dot + 1);
  // A root of the game's by its name alone: its fields, then (when it has a
  // clip) the clip's properties below.
  auto named = hooks_.roots.find(path);
  // Only a path that is exactly a root's name counts here. For @level/door.x root stays null, and
  // the clip's own properties answer.
  const NamedRoot* root = named == hooks_.roots.end() ? nullptr : &named->second;
  if (root && !root->clip) {
    if (!root->field) { error = "no " + root->what + " yet"; return std::nullopt; }
    auto v = root->field(prop);
    if (!v) error = "unknown " + root->what + " field '" + prop + "'";
    return v;
  }
  if (path == "@sounds") return std::to_string(rt_.sound().timesHeard(prop));
  if (path == "@store") {
    if (!hooks_.storeValue) { error = "no store"; return std::nullopt; }
    // An absent key is an answer and not an error, so a script can expect none.
    return hooks_.storeValue(prop).value_or("none");
  }
  if (path == "@platform") {
    if (hooks_.platformField)
      if (auto v = hooks_.platformField(prop)) return v;
    auto& r = rt_.record();
    if (prop == "url") return r.urls.empty() ? "none" : r.urls.back();
    if (prop == "urls") return std::to_string(r.urls.size());
    if (prop == "music") return boolText(hooks_.musicPlaying && hooks_.musicPlaying());
    if (prop == "exited") return boolText(r.exited);
    const auto& heard = rt_.sound().heard();
    if (prop == "sound") return heard.empty() ? "none" : heard.back().name;
    if (prop == "sounds") {
      if (heard.empty()) return "none";
      std::string log;
      // Entries read NAME@TIME, with the logged time divided by 1000: an at of 250000 is written
      // as 250.
      for (const auto& h : heard) log += (log.empty() ? "" : " ") + h.name + "@" + formatNumber(static_cast<double>(h.at) / 1000.0);
      return log;
    }
    error = "unknown platform field '" + prop + "'";
    return std::nullopt;
  }
  if (root && root->field)
    if (auto v = root->field(prop)) return v;
  // A root whose clip is away ends here with the message from resolve(), such as "no running
  // level".
  auto c = resolve(path, error);
  if (!c) return std::nullopt;
  // These names are tested before the clip's own fields, so a class cannot replace them through
  // field(). A named root's fields, asked above, can.
  if (prop == "frame") return std::to_string(c->currentFrame());
  if (prop == "label") return c->currentLabel();
  if (prop == "frames") return std::to_string(c->totalFrames());
  if (prop == "visible") return boolText(c->visible());
  if (prop == "onstage") return boolText(c->onStage());
  if (prop == "alpha") return formatNumber(c->alpha());
  if (prop == "x") return formatNumber(c->x());
  if (prop == "y") return formatNumber(c->y());
  if (prop == "scaleX") return formatNumber(c->scaleX());
  if (prop == "scaleY") return formatNumber(c->scaleY());
  if (prop == "rotation") return formatNumber(c->rotation());
  if (prop == "width") return formatNumber(c->width());
  if (prop == "height") return formatNumber(c->height());
  if (prop == "bounds") {
    Rect b = c->stageBounds();
    return formatNumber(b.x) + " " + formatNumber(b.y) + " " + formatNumber(b.w) + " " + formatNumber(b.h);
  }
  if (prop == "drawn") {
    Rect b = drawnBounds(*c);
    return formatNumber(b.x) + " " + formatNumber(b.y) + " " + formatNumber(b.w) + " " + formatNumber(b.h);
  }
  if (prop == "text") return c->text();
  if (prop == "glow") return boolText(c->glow().has_value());
  if (prop == "hand") return boolText(c->handCursor());
  // Beyond the display properties, a clip answers the fields its class
  // keeps of its own state.
  if (auto own = c->field(prop)) return own;
  if (root) error = "unknown " + root->what + " field '" + prop + "'";
  else error = "unknown property '" + prop + "'";
  return std::nullopt;
}

Automation::Answer Automation::execute(const std::string& raw) {
  // Trailing blanks and a carriage return go first, because expect takes its value from the raw
  // line and would otherwise compare them too.
  std::string line = raw;
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
  auto w = words(line);
  auto err = [](std::string m) { return Answer{false, std::move(m)}; };
  if (w.empty()) return err("empty command");
  const std::string& cmd = w[0];
  // Fills p only when exactly two finite numbers follow the command; otherwise p stays as it was
  // and the caller answers with its usage.
  auto point = [&](Point& p) {
    if (w.size() != 3) return false;
    auto x = parseNumber(w[1]), y = parseNumber(w[2]);
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return false;
    p = {*x, *y};
    return true;
  };
  if (cmd == "wait") {
    auto ms = w.size() == 2 ? parseNumber(w[1]) : std::nullopt;
    // Time moves forward by a real, bounded amount only.
    if (!ms || !std::isfinite(*ms) || *ms < 0) return err("usage: wait MS");
    if (*ms > kLongestWaitMs) return err("wait MS: at most " + formatNumber(kLongestWaitMs) + " ms at a time");
    rt_.advance(*ms);
    return {};
  }
  if (cmd == "tap" || cmd == "hittable" || cmd == "tappoint") {
    if (w.size() != 2) return err("usage: " + cmd + " PATH");
    std::string e;
    auto c = resolve(w[1], e);
    if (!c) return err(e);
    std::string why;
    auto p = tapPoint(c, why);
    // An unreachable clip is a plain false for hittable but an error for tap and tappoint. A path
    // that finds no clip is an error for all three.
    if (cmd == "hittable") return {true, boolText(p.has_value())};
    if (!p) return err(w[1] + " cannot be tapped: " + why);
    if (cmd == "tappoint") return {true, formatNumber(p->x) + " " + formatNumber(p->y)};
    // The pointer moves there before it presses, as a real one would. No time passes between the
    // three events, so a script must wait for anything timed that the tap sets off.
    rt_.stage().pointerMove(*p);
    rt_.stage().pointerDown(*p);
    rt_.stage().pointerUp(*p);
    return {};
  }
  // Sent as given, without the reach test of tap, so a script can build a drag out of single
  // commands.
  if (cmd == "down" || cmd == "move" || cmd == "up") {
    Point p;
    if (!point(p)) return err("usage: " + cmd + " X Y");
    if (cmd == "down") rt_.stage().pointerDown(p);
    else if (cmd == "move") rt_.stage().pointerMove(p);
    else rt_.stage().pointerUp(p);
    return {};
  }
  if (cmd == "key") {
    if (w.size() != 2 || w[1] != "back") return err("usage: key back");
    rt_.backKey();
    return {};
  }
  if (cmd == "get") {
    if (w.size() != 2) return err("usage: get PATH.PROP");
    std::string e;
    auto v = get(w[1], e);
    if (!v) return err(e);
    return {true, *v};
  }
  if (cmd == "find") {
    if (w.size() != 2) return err("usage: find NAME");
    auto main = hooks_.mainClip ? hooks_.mainClip() : nullptr;
    if (!main) return err("no main clip");
    std::string out;
    // A std::function because the lambda calls itself. Parents are listed before their children,
    // hidden clips are included, and no match gives an empty answer, not an error.
    std::function<void(const Clip&)> walk = [&](const Clip& c) {
      for (auto& k : c.children()) {
        if (k->name() == w[1]) {
          if (!out.empty()) out += ' ';
          out += pathOf(*k, main.get());
        }
        walk(*k);
      }
    };
    walk(*main);
    return {true, out};
  }
  if (cmd == "children") {
    if (w.size() > 2) return err("usage: children PATH");
    std::string e;
    // Without a path the empty one is resolved, which starts from the main clip.
    auto c = resolve(w.size() == 2 ? w[1] : "", e);
    if (!c) return err(e);
    std::string out;
    for (auto& k : c->children()) {
      if (k->name().empty()) continue;
      if (!out.empty()) out += ' ';
      out += k->name();
    }
    return {true, out};
  }
  if (cmd == "shot") {
    if (w.size() != 2) return err("usage: shot FILE");
    if (!hooks_.shot) return err("no renderer");
    std::string e;
    if (!hooks_.shot(w[1], e)) return err(e);
    return {};
  }
  if (cmd == "expect") {
    // Three words are enough, so a line that ends after the operator expects an empty text.
    if (w.size() < 3) return err("usage: expect TARGET OP VALUE");
    static const char* ops[] = {"==", "!=", "<=", ">=", "<", ">"};
    std::string op = w[2];
    if (std::find(std::begin(ops), std::end(ops), op) == std::end(ops)) return err("unknown operator '" + op + "'");
    // The value is the rest of the line after the operator, spaces included.
    std::string expected;
    {
      // Finds the value in the raw line, since splitting into words would lose runs of spaces. The
      // search starts past the command so that the target is not matched inside the word expect.
      // Just one space after the operator is dropped; further ones belong to the value.
      std::size_t pos = line.find(w[1], cmd.size()) + w[1].size();
      pos = line.find(op, pos) + op.size();
      if (pos < line.size() && line[pos] == ' ') ++pos;
      expected = pos <= line.size() ? line.substr(pos) : "";
    }
    std::string e;
    auto got = get(w[1], e);
    if (!got) return err(e);
    // Numbers are compared as numbers only when both sides parse completely: 10 > 9 holds, and 1.0
    // equals 1, without any tolerance. Otherwise the texts are compared character by character,
    // where 10px comes before 9px.
    auto a = parseNumber(*got), b = parseNumber(expected);
    bool pass = false;
    if (a && b) {
      if (op == "==") pass = *a == *b;
      else if (op == "!=") pass = *a != *b;
      else if (op == "<") pass = *a < *b;
      else if (op == "<=") pass = *a <= *b;
      else if (op == ">") pass = *a > *b;
      else pass = *a >= *b;
    } else {
      int c = got->compare(expected);
      if (op == "==") pass = c == 0;
      else if (op == "!=") pass = c != 0;
      else if (op == "<") pass = c < 0;
      else if (op == "<=") pass = c <= 0;
      else if (op == ">") pass = c > 0;
      else pass = c >= 0;
    }
    if (!pass) return err("expected " + w[1] + " " + op + " " + expected + " got " + *got);
    return {};
  }
  if (cmd == "quit") {
    if (w.size() != 1) return err("usage: quit");
    Answer a;
    // Only raises the flag; stopping is left to whoever reads the answer.
    a.quit = true;
    return a;
  }
  return err("unknown command '" + cmd + "'");
}

}  // namespace stage
