/*
 * Reads the text files that describe symbols, checks them and answers lookups by name. load passes
 * each file to parse, which cuts lines into tokens and fills the open symbol with labels, sounds,
 * placements and keys; link runs last, since a symbol may name one from a later file. Up to there
 * the first error ends the work as an AssetError with its place. The later checks of art, sounds
 * and needs gather their findings as text instead. During play, propsAt turns an element's keys
 * into values for one frame.
 */
#include "stage/library.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <set>

#include "stage/asset_error.hpp"
#include "stage/sound.hpp"
#include "stage/vector_art.hpp"

namespace stage {

// ---------------------------------------------------------------- keyframes

namespace {

using Getter = std::function<std::optional<double>(const PropSet&)>;

// Handles one property at a time, so a key that leaves it out does not break its course. With x=0
// on frame 1, a key for y alone on 5 and x=100 on 11, frame 6 is 5/10 of the way and gives 50.
std::optional<double> interpolate(const Placement& p, int frame, const Getter& get) {
  // Defined points: the placement line at its first frame, then each key.
  std::optional<double> beforeV, afterV;
  int beforeF = 0, afterF = 0;
  auto consider = [&](int f, const PropSet& s) {
    auto v = get(s);
    if (!v) return;
    // Relies on keys in rising frame order: the last value at or before the frame replaces earlier
    // ones, while the first value after it is kept.
    if (f <= frame) { beforeF = f; beforeV = v; }
    else if (!afterV) { afterF = f; afterV = v; }
  };
  consider(p.firstFrame, p.base);
  for (auto& k : p.keys) consider(k.frame, k.props);
  // A property first defined by a later key holds that key's value from the start; one defined
  // nowhere stays empty.
  if (!beforeV) return afterV;
  // After the last key that defines it, the value stands still.
  if (!afterV || afterF == beforeF) return beforeV;
  double t = static_cast<double>(frame - beforeF) / static_cast<double>(afterF - beforeF);
  return *beforeV + (*afterV - *beforeV) * t;
}

}  // namespace

PropSet Placement::propsAt(int frame) const {
  // Without keys the values are the same on every frame. Undefined ones stay empty here, and the
  // clip fills in its defaults.
  if (keys.empty()) return base;
  PropSet r;
  r.x = interpolate(*this, frame, [](const PropSet& s) { return s.x; });
  r.y = interpolate(*this, frame, [](const PropSet& s) { return s.y; });
  r.scaleX = interpolate(*this, frame, [](const PropSet& s) { return s.scaleX; });
  r.scaleY = interpolate(*this, frame, [](const PropSet& s) { return s.scaleY; });
  r.rotation = interpolate(*this, frame, [](const PropSet& s) { return s.rotation; });
  r.alpha = interpolate(*this, frame, [](const PropSet& s) { return s.alpha; });
  // Visibility steps: the latest defined value holds.
  r.visible = base.visible;
  // The keys rise in frames, so the last match is the latest one.
  for (auto& k : keys)
    if (k.frame <= frame && k.props.visible) r.visible = k.props.visible;
  return r;
}

int Symbol::frameOfLabel(std::string_view label) const {
  // Labels are stored by frame, so a name takes a scan. 0 can mean "absent" because parse refuses
  // labels below frame 1.
  for (auto& [f, l] : labels)
    if (l == label) return f;
  return 0;
}

// ---------------------------------------------------------------- parser

namespace {

// hasValue tells a bare word from one with an empty value: "bold" is a switch that is on, while
// "bold=" is refused as no boolean.
struct Token {
  std::string key, value;  // "x=3" gives key x, value 3; a bare word gives key only
  bool hasValue = false;
};

class LineParser {
 public:
  // One is made for every line, so it refers to the file's name, which
  // outlives it, rather than copying it.
  LineParser(const std::string& file, int line) : file_(file), line_(line) {}

  [[noreturn]] void fail(const std::string& msg) const { throw AssetError(file_, line_, msg); }

  std::vector<Token> tokenize(std::string_view s) const {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < s.size()) {
      while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
      // A '#' opens a comment only where a token would begin, so the one in color=#FF8000 stays
      // part of the value.
      if (i >= s.size() || s[i] == '#') break;
      Token t;
      std::string cur;
      bool inKey = true;
      while (i < s.size() && s[i] != ' ' && s[i] != '\t') {
        // Only the first '=' splits: value=a=b has the key "value" and the value "a=b". Quotes are
        // special only right after that '='.
        if (inKey && s[i] == '=') {
          inKey = false;
          t.hasValue = true;
          ++i;
          if (i < s.size() && s[i] == '"') {
            ++i;
            std::string v;
            bool closed = false;
            while (i < s.size()) {
              // A backslash takes the next character as it is, except that \n becomes a line
              // break. That is how a quoted text can hold a quote or a backslash.
              if (s[i] == '\\' && i + 1 < s.size()) {
                char n = s[i + 1];
                v += n == 'n' ? '\n' : n;
                i += 2;
                continue;
              }
              if (s[i] == '"') { closed = true; ++i; break; }
              v += s[i++];
            }
            if (!closed) fail("unterminated quoted text");
            t.value = v;
            // The closing quote ends the token even with no space behind it; what follows starts a
            // new one.
            break;
          }
          continue;
        }
        (inKey ? t.key : t.value) += s[i++];
      }
      out.push_back(std::move(t));
    }
    return out;
  }

  double number(const Token& t) const {
    double v = 0;
    auto& s = t.value;
    // The number must use up the whole value, so "12px" fails, and so does an empty value.
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) fail("'" + t.key + "' needs a number, got '" + s + "'");
    return v;
  }

  int integer(const std::string& s, const std::string& what) const {
    int v = 0;
    // A number too large for an int is reported like any other bad one, not cut down.
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) fail(what + " needs a whole number, got '" + s + "'");
    return v;
  }

  bool boolean(const Token& t) const {
    if (t.value == "true" || t.value == "1" || t.value == "yes") return true;
    if (t.value == "false" || t.value == "0" || t.value == "no") return false;
    fail("'" + t.key + "' needs true or false, got '" + t.value + "'");
  }

  std::pair<int, int> range(const Token& t) const {
    // "3-7" gives 3 and 7, a single "5" gives 5 and 5. The split is at the first dash, so "-2" has
    // an empty first half and fails. Whether the range runs forward and fits the symbol is checked
    // at its end.
    auto dash = t.value.find('-');
    if (dash == std::string::npos) {
      int f = integer(t.value, "frames");
      return {f, f};
    }
    return {integer(t.value.substr(0, dash), "frames"), integer(t.value.substr(dash + 1), "frames")};
  }

  std::pair<double, double> size(const Token& t) const {
    auto x = t.value.find('x');
    if (x == std::string::npos) fail("'" + t.key + "' needs WIDTHxHEIGHT, got '" + t.value + "'");
    // Both halves carry the option's own key, so an error from number names what the author of the
    // file wrote. "200x40" gives 200 and 40; the sign is left to the caller.
    Token a{t.key, t.value.substr(0, x), true}, b{t.key, t.value.substr(x + 1), true};
    return {number(a), number(b)};
  }

  Color color(const Token& t) const {
    auto& s = t.value;
    // The length is settled first, so hex can read two characters at each offset without leaving
    // the string. #FF8000 gives 255, 128, 0 and, with no fourth pair, alpha 255.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') fail("colour must be #RRGGBB or #RRGGBBAA, got '" + s + "'");
    auto hex = [&](std::size_t at) {
      int v = 0;
      auto r = std::from_chars(s.data() + at, s.data() + at + 2, v, 16);
      if (r.ec != std::errc() || r.ptr != s.data() + at + 2) fail("bad colour '" + s + "'");
      return static_cast<unsigned char>(v);
    };
    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : static_cast<unsigned char>(255)};
  }

  // Applies a placement property; false when the token is not one.
  bool prop(const Token& t, PropSet& p) const {
    // Tokens apply from left to right, so "scale=2 scaleY=1" ends with 2 and 1. A false result
    // lets the caller try the options of its own kind.
    if (t.key == "x") p.x = number(t);
    else if (t.key == "y") p.y = number(t);
    else if (t.key == "scale") p.scaleX = p.scaleY = number(t);
    else if (t.key == "scaleX") p.scaleX = number(t);
    else if (t.key == "scaleY") p.scaleY = number(t);
    else if (t.key == "rotation") p.rotation = number(t);
    else if (t.key == "alpha") p.alpha = number(t);
    else if (t.key == "visible") p.visible = boolean(t);
    else return false;
    if (!t.hasValue) fail("'" + t.key + "' needs a value");
    return true;
  }

 private:
  const std::string& file_;
  int line_;
};

// The slash is not allowed, because paths use it to separate names. The cast matters: isalnum is
// undefined for negative char values.
bool validName(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

}  // namespace

void Library::parse(const std::string& text, const std::string& fileName, const std::filesystem::path& artDir) {
  std::string_view rest(text);
  int lineNo = 0;
  std::shared_ptr<Symbol> sym;
  // The element that 'key' lines belong to. It points into the symbol's vector, which may move as
  // it grows, so it is set again after each element and cleared at 'end'.
  Placement* last = nullptr;

  auto loadArt = [&](const std::string& rel, const LineParser& lp) -> std::shared_ptr<const VectorArt> {
    // Art is kept by its relative name across all files, so elements that name the same file share
    // one object and it is read once.
    auto it = artCache_.find(rel);
    if (it != artCache_.end()) return it->second;
    std::shared_ptr<const VectorArt> art;
    try {
      // A name the system refuses to look up (one too long, say) is no file
      // either, not an exception that would escape without the line.
      art = VectorArt::loadIfFile(artDir / rel);
    } catch (const AssetError& e) {
      // The art's own error is wrapped, so the message leads to the line that asked for the file.
      lp.fail(std::string("art file '") + rel + "' is broken: " + e.what());
    }
    if (!art) lp.fail("no art file '" + rel + "'");
    artCache_.emplace(rel, art);
    return art;
  };

  // Runs at 'end', when the symbol is complete, and only then puts it into the library. Elements
  // and sounds are reported at their own lines, labels at the line of 'end'.
  auto finishSymbol = [&](const LineParser& lp) {
    for (auto& [f, l] : sym->labels)
      if (f < 1 || f > sym->frames) lp.fail("label '" + l + "' on frame " + std::to_string(f) + " outside 1-" + std::to_string(sym->frames));
    for (auto& [f, s] : sym->sounds)
      if (f < 1 || f > sym->frames)
        LineParser(s.file, s.line).fail("sound '" + s.effect + "' on frame " + std::to_string(f) + " outside 1-" + std::to_string(sym->frames));
    for (auto& p : sym->placements) {
      LineParser pl(p.file, p.line);
      if (p.firstFrame < 1 || p.lastFrame > sym->frames || p.firstFrame > p.lastFrame)
        pl.fail("frames " + std::to_string(p.firstFrame) + "-" + std::to_string(p.lastFrame) + " outside 1-" +
                std::to_string(sym->frames) + " of symbol '" + sym->name + "'");
      for (auto& k : p.keys)
        if (!p.livesOn(k.frame)) pl.fail("key on frame " + std::to_string(k.frame) + " outside the element's frames");
    }
    // The map spans all files, so a name may be used once in the whole library; the message gives
    // the place of the first.
    if (symbols_.count(sym->name)) lp.fail("symbol '" + sym->name + "' defined twice (first in " + symbols_[sym->name]->file + ":" + std::to_string(symbols_[sym->name]->line) + ")");
    symbols_.emplace(sym->name, sym);
    // With no symbol open, the next line must start a new one or it is refused.
    sym.reset();
    last = nullptr;
  };

  while (!rest.empty()) {
    const std::size_t eol = rest.find('\n');
    std::string_view raw = rest.substr(0, eol);
    // The last line may lack its line break; then nothing is left and the loop ends after it.
    rest = eol == std::string_view::npos ? std::string_view{} : rest.substr(eol + 1);
    ++lineNo;
    // Files with CRLF line ends would otherwise carry the '\r' into the last token.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    LineParser lp(fileName, lineNo);
    auto toks = lp.tokenize(raw);
    // Blank lines and comments give no tokens, but they have been counted, so later messages show
    // the right line.
    if (toks.empty()) continue;
    const std::string& kw = toks[0].key;
    if (kw == "symbol") {
      if (sym) lp.fail("'symbol' inside symbol '" + sym->name + "' (missing 'end')");
      if (toks.size() < 2 || !validName(toks[1].key)) lp.fail("'symbol' needs a name");
      sym = std::make_shared<Symbol>();
      sym->name = toks[1].key;
      sym->file = fileName;
      sym->line = lineNo;
      for (std::size_t i = 2; i < toks.size(); ++i) {
        if (toks[i].key == "frames") sym->frames = lp.integer(toks[i].value, "frames");
        else if (toks[i].key == "play") sym->autoplay = true;
        else lp.fail("unknown symbol option '" + toks[i].key + "'");
      }
      if (sym->frames < 1) lp.fail("a symbol needs at least one frame");
      continue;
    }
    if (!sym) lp.fail("'" + kw + "' outside a symbol");
    if (kw == "end") {
      finishSymbol(lp);
      continue;
    }
    if (kw == "label") {
      if (toks.size() != 3) lp.fail("'label' needs a frame and a name");
      int f = lp.integer(toks[1].key, "label");
      if (sym->frameOfLabel(toks[2].key)) lp.fail("label '" + toks[2].key + "' used twice");
      sym->labels[f] = toks[2].key;
      continue;
    }
    if (kw == "sound") {
      // A value on the name, as in "sound 3 a=b", is refused here rather than dropped unseen.
      if (toks.size() != 3 || toks[2].hasValue || !validName(toks[2].key)) lp.fail("'sound' needs a frame and an effect name");
      int f = lp.integer(toks[1].key, "sound");
      if (sym->sounds.count(f)) lp.fail("frame " + std::to_string(f) + " has a sound already");
      // The place is stored with the effect because checkSounds may report it long after parsing.
      sym->sounds[f] = {toks[2].key, fileName, lineNo};
      continue;
    }
    if (kw == "key") {
      if (!last) lp.fail("'key' needs an element above it");
      if (toks.size() < 2) lp.fail("'key' needs a frame");
      Keyframe k;
      k.frame = lp.integer(toks[1].key, "key");
      for (std::size_t i = 2; i < toks.size(); ++i)
        if (!lp.prop(toks[i], k.props)) lp.fail("unknown key property '" + toks[i].key + "'");
      // Strictly rising, as interpolate and propsAt depend on it. A key on the element's first
      // frame is allowed and wins over the element's own line there.
      if (!last->keys.empty() && last->keys.back().frame >= k.frame) lp.fail("keys must go forward in frames");
      last->keys.push_back(k);
      continue;
    }
    Placement p;
    p.file = fileName;
    p.line = lineNo;
    // An element lives on all frames of the symbol unless a frames option narrows it.
    p.firstFrame = 1;
    p.lastFrame = sym->frames;
    // Index of the first option; the words before it are read by position, and their number
    // depends on the keyword.
    std::size_t first = 1;
    if (kw == "graphic") {
      p.kind = PlacementKind::Graphic;
      if (toks.size() < 2 || toks[1].hasValue) lp.fail("'graphic' needs an art file");
      p.artFile = toks[1].key;
      first = 2;
    } else if (kw == "clip") {
      p.kind = PlacementKind::Symbol;
      // A value on either word means that a name was left out and an option slid into its place.
      if (toks.size() < 3 || toks[1].hasValue || toks[2].hasValue) lp.fail("'clip' needs an instance name and a symbol");
      p.instanceName = toks[1].key;
      p.symbolName = toks[2].key;
      first = 3;
    } else if (kw == "text" || kw == "hit") {
      p.kind = kw == "text" ? PlacementKind::Text : PlacementKind::HitArea;
      if (toks.size() < 2 || toks[1].hasValue) lp.fail("'" + kw + "' needs an instance name");
      p.instanceName = toks[1].key;
      first = 2;
    } else {
      lp.fail("unknown keyword '" + kw + "'");
    }
    bool hasBox = false;
    for (std::size_t i = first; i < toks.size(); ++i) {
      const Token& t = toks[i];
      // Placement properties are tried first and fit every kind. What remains must suit this kind,
      // so a font on a graphic is an error.
      if (lp.prop(t, p.base)) continue;
      if (t.key == "frames") {
        auto [a, b] = lp.range(t);
        p.firstFrame = a;
        p.lastFrame = b;
      } else if (t.key == "name" && p.kind == PlacementKind::Graphic) {
        p.instanceName = t.value;
      } else if (t.key == "mouse") {
        p.mouseEnabled = lp.boolean(t);
      } else if (t.key == "box" && (p.kind == PlacementKind::Text || p.kind == PlacementKind::HitArea)) {
        auto [w, h] = lp.size(t);
        if (w <= 0 || h <= 0) lp.fail("a box needs a positive size");
        if (p.kind == PlacementKind::Text) { p.textStyle.boxW = w; p.textStyle.boxH = h; }
        else { p.hitW = w; p.hitH = h; }
        hasBox = true;
      } else if (p.kind == PlacementKind::Text && t.key == "font") {
        p.textStyle.font = t.value;
      } else if (p.kind == PlacementKind::Text && t.key == "size") {
        p.textStyle.size = lp.number(t);
      } else if (p.kind == PlacementKind::Text && t.key == "color") {
        p.textStyle.color = lp.color(t);
      } else if (p.kind == PlacementKind::Text && t.key == "align") {
        if (t.value == "left") p.textStyle.align = Align::Left;
        else if (t.value == "center") p.textStyle.align = Align::Center;
        else if (t.value == "right") p.textStyle.align = Align::Right;
        else lp.fail("align must be left, center or right");
      } else if (p.kind == PlacementKind::Text && t.key == "bold") {
        // The bare word switches it on; boolean is asked only when a value is there, so "bold=no"
        // works as well.
        p.textStyle.bold = !t.hasValue || lp.boolean(t);
      } else if (p.kind == PlacementKind::Text && t.key == "wrap") {
        p.textStyle.wrap = !t.hasValue || lp.boolean(t);
      } else if (p.kind == PlacementKind::Text && t.key == "value") {
        p.text = t.value;
      } else {
        lp.fail("unknown option '" + t.key + "' for '" + kw + "'");
      }
    }
    // A text field has a box from its default style; a hit area must state one.
    if (p.kind == PlacementKind::HitArea && !hasBox) lp.fail("'hit' needs box=WIDTHxHEIGHT");
    if (!p.instanceName.empty() && !validName(p.instanceName)) lp.fail("bad instance name '" + p.instanceName + "'");
    // Left until the options have passed, so a mistake in the line is reported before any art is
    // read.
    if (p.kind == PlacementKind::Graphic) p.art = loadArt(p.artFile, lp);
    sym->placements.push_back(std::move(p));
    // Taken after push_back, which may have moved the vector's elements.
    last = &sym->placements.back();
  }
  // Reported at the line that opened the symbol, since the end of the file would tell little.
  if (sym) throw AssetError(fileName, sym->line, "symbol '" + sym->name + "' has no 'end'");
}

void Library::link() {
  // Every named symbol is confirmed before the walk starts, so the lookup with at() in visit finds
  // its entry.
  for (auto& [name, sym] : symbols_)
    for (auto& p : sym->placements)
      if (p.kind == PlacementKind::Symbol && !symbols_.count(p.symbolName))
        throw AssetError(p.file, p.line, "no symbol '" + p.symbolName + "'");
  // A symbol that holds itself (on any path) would be built for ever.
  std::set<std::string> done, onPath;
  // Goes depth first, with onPath holding the chain of symbols from the start down to the current
  // one. If A holds B and B holds A, the walk from A reaches B, meets A on the chain and throws.
  std::function<void(const Symbol&)> visit = [&](const Symbol& s) {
    // A symbol used in many places is walked once, which keeps the work in step with the number of
    // placements.
    if (done.count(s.name)) return;
    onPath.insert(s.name);
    for (auto& p : s.placements) {
      if (p.kind != PlacementKind::Symbol) continue;
      if (onPath.count(p.symbolName)) throw AssetError(p.file, p.line, "symbol '" + p.symbolName + "' contains itself");
      visit(*symbols_.at(p.symbolName));
    }
    // Taken off the chain again, because two uses of a symbol side by side are no loop; only a use
    // below itself is.
    onPath.erase(s.name);
    done.insert(s.name);
  };
  for (auto& [name, sym] : symbols_) visit(*sym);
}

Library Library::load(const std::filesystem::path& clipDir, const std::filesystem::path& artDir) {
  Library lib;
  if (!std::filesystem::is_directory(clipDir)) throw AssetError(clipDir.string(), 0, "no clip folder");
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::recursive_directory_iterator(clipDir))
    if (e.is_regular_file() && e.path().extension() == ".clips") files.push_back(e.path());
  // The order of a directory listing is unspecified. Sorting makes each run read the files alike
  // and so meet the same error first.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    // Read in one piece, and named by a lexical path: the files lie under
    // clipDir as listed, and a resolved path (every step's links looked up)
    // and a stream copied a character at a time were most of what reading
    // the library cost in the browser.
    std::ifstream in(f, std::ios::binary | std::ios::ate);
    if (!in) throw AssetError(f.string(), 0, "cannot read the clip file");
    // Opened at its end, the stream's position is the file's size. Binary mode keeps that in step
    // with the bytes read, and the seek goes back to the start.
    std::string text(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) throw AssetError(f.string(), 0, "cannot read the clip file");
    // Messages name the file from the clip folder on: with "data/clips" as the folder,
    // "data/clips/menu/a.clips" is shown as "clips/menu/a.clips".
    lib.parse(text, f.lexically_relative(clipDir.parent_path()).string(), artDir);
  }
  lib.link();
  return lib;
}

std::vector<std::string> Library::checkArt() const {
  std::vector<std::string> problems;
  // Covers the art that some element names, as only that enters the cache; other files in the
  // folder are not looked at.
  for (const auto& [rel, art] : artCache_) {
    try {
      art->check();
    } catch (const AssetError& e) {
      problems.push_back(e.what());
    }
  }
  return problems;
}

std::vector<std::string> Library::checkSounds(const std::filesystem::path& soundDir) const {
  std::vector<std::string> problems;
  for (const auto& [name, sym] : symbols_)
    for (const auto& [frame, s] : sym->sounds) {
      // With an error code the lookup does not throw: a path the system cannot examine counts as a
      // missing effect. The AssetError below is built only for its wording.
      std::error_code error;
      if (!std::filesystem::is_regular_file(soundDir / Sound::effectFile(s.effect), error))
        problems.push_back(AssetError(s.file, s.line, "no sound effect '" + s.effect + "'").what());
    }
  return problems;
}

std::shared_ptr<const Symbol> Library::find(std::string_view name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- needs

namespace {

// Symbols reachable as `path` below `sym`, with the frames they live on.
void findChild(const Library& lib, const Symbol& sym, std::string_view path, std::vector<const Placement*>& out) {
  auto slash = path.find('/');
  auto head = path.substr(0, slash);
  // Several placements may share a name, for instance on different frames, so each match is
  // followed and out may receive more than one. For "menu/ok", menu must be a clip, while ok may
  // be of any kind.
  for (auto& p : sym.placements) {
    if (p.instanceName != head) continue;
    if (slash == std::string_view::npos) {
      out.push_back(&p);
    } else if (p.kind == PlacementKind::Symbol) {
      if (auto s = lib.find(p.symbolName)) findChild(lib, *s, path.substr(slash + 1), out);
    }
  }
}

bool hasFrame(const Symbol& s, const std::string& frame) {
  int n = 0;
  auto r = std::from_chars(frame.data(), frame.data() + frame.size(), n);
  // Text that is a number throughout is taken as a frame number, never as a label: "7" fails in a
  // symbol of 5 frames. "7a" is looked up as a label.
  if (r.ec == std::errc() && r.ptr == frame.data() + frame.size()) return n >= 1 && n <= s.frames;
  return s.frameOfLabel(frame) != 0;
}

}  // namespace

std::vector<std::string> checkNeeds(const Library& lib, const std::vector<AssetNeed>& needs) {
  std::vector<std::string> problems;
  // A need yields at most one problem: once a step fails, the finer ones would only repeat it.
  for (auto& n : needs) {
    auto sym = lib.find(n.symbol);
    if (!sym) {
      problems.push_back("symbol '" + n.symbol + "' is missing");
      continue;
    }
    // An empty path means the symbol itself, so the frame, if given, is looked for there.
    if (n.path.empty()) {
      if (!n.frame.empty() && !hasFrame(*sym, n.frame))
        problems.push_back(sym->file + ":" + std::to_string(sym->line) + ": symbol '" + n.symbol + "' has no frame '" + n.frame + "'");
      continue;
    }
    std::vector<const Placement*> found;
    findChild(lib, *sym, n.path, found);
    if (found.empty()) {
      problems.push_back(sym->file + ":" + std::to_string(sym->line) + ": symbol '" + n.symbol + "' has no child '" + n.path + "'");
      continue;
    }
    if (!n.instanceOf.empty()) {
      // Kept before the filter, which may empty the list, so that the message can still point to a
      // line.
      const Placement* first = found.front();
      // Drops the matches of another symbol, so the frame test below looks only at the right
      // instances.
      std::erase_if(found, [&](const Placement* p) {
        return p->kind != PlacementKind::Symbol || p->symbolName != n.instanceOf;
      });
      if (found.empty()) {
        problems.push_back(first->file + ":" + std::to_string(first->line) + ": child '" + n.path + "' of '" +
                           n.symbol + "' is no instance of '" + n.instanceOf + "'");
        continue;
      }
    }
    if (n.frame.empty()) continue;
    // One match with the frame is enough. Texts, graphics and hit areas have no timeline and
    // cannot meet a need for a frame.
    bool ok = std::any_of(found.begin(), found.end(), [&](const Placement* p) {
      if (p->kind != PlacementKind::Symbol) return false;
      auto s = lib.find(p->symbolName);
      return s && hasFrame(*s, n.frame);
    });
    if (!ok)
      problems.push_back(found.front()->file + ":" + std::to_string(found.front()->line) + ": child '" + n.path +
                         "' of '" + n.symbol + "' has no frame '" + n.frame + "'");
  }
  return problems;
}

}  // namespace stage
