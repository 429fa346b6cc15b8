#include "stage/render/svg_rewrite.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace stage::render {

namespace {

struct Attribute {
  std::string_view name, value;
  char quote = '"';
};

// What an element inherits that decides whether a shape's opacity may move.
struct Context {
  bool fill = true;  // SVG fills black unless told otherwise
  bool stroke = false;
  std::optional<double> fillOpacity = 1.0, strokeOpacity = 1.0;  // empty: not a plain number
  // False under a style sheet rule, a marker, or where the properties come
  // from a <use> elsewhere rather than from the ancestors seen here.
  bool plain = true;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trim(std::string_view v) {
  while (!v.empty() && isSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && isSpace(v.back())) v.remove_suffix(1);
  return v;
}

std::optional<double> unitNumber(std::string_view v) {
  v = trim(v);
  double d = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
  if (ec != std::errc{} || end != v.data() + v.size() || !std::isfinite(d)) return std::nullopt;
  return std::clamp(d, 0.0, 1.0);
}

bool isShape(std::string_view name) {
  constexpr std::array<std::string_view, 7> kShapes{"rect", "circle", "ellipse", "line", "polyline", "polygon", "path"};
  return std::find(kShapes.begin(), kShapes.end(), name) != kShapes.end();
}

// Their content is drawn where it is referenced, with that place's properties.
bool drawnElsewhere(std::string_view name) { return name == "defs" || name == "symbol"; }

bool isNone(std::string_view v) { return trim(v) == "none"; }

// Applies an element's own attributes to what it inherits.
Context contextOf(const Context& parent, std::string_view element, const std::vector<Attribute>& attrs,
                  bool documentUses) {
  Context c = parent;
  if (drawnElsewhere(element)) c.plain = false;
  for (const auto& a : attrs) {
    std::string_view v = trim(a.value);
    if (a.name == "fill") {
      if (v != "inherit") c.fill = !isNone(v);
    } else if (a.name == "stroke") {
      if (v != "inherit") c.stroke = !isNone(v);
    } else if (a.name == "fill-opacity") {
      if (v != "inherit") c.fillOpacity = unitNumber(v);
    } else if (a.name == "stroke-opacity") {
      if (v != "inherit") c.strokeOpacity = unitNumber(v);
    } else if (a.name == "style" || a.name == "class") {
      c.plain = false;
    } else if (a.name.starts_with("marker")) {
      if (!isNone(v)) c.plain = false;
    } else if (a.name == "id" && documentUses) {
      c.plain = false;
    }
  }
  return c;
}

std::string formatNumber(double v) {
  std::array<char, 32> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  if (ec != std::errc{}) return "1";
  return std::string(buf.data(), end);
}

// The start tag rewritten with the opacity moved, or nothing when it must stay.
std::optional<std::string> folded(std::string_view element, const std::vector<Attribute>& attrs, const Context& c) {
  if (!isShape(element) || !c.plain) return std::nullopt;
  const Attribute* opacity = nullptr;
  for (const auto& a : attrs) {
    if (a.name == "opacity") opacity = &a;
    // Each of these composites the element as a whole, opacity included.
    if ((a.name == "filter" || a.name == "mask" || a.name == "clip-path") && !isNone(a.value)) return std::nullopt;
  }
  if (!opacity) return std::nullopt;
  // A tag written so that the parser rejects it stays as it is, so that the
  // rewritten picture parses only when the picture as written does.
  for (auto a = attrs.begin(); a != attrs.end(); ++a)
    if (std::any_of(attrs.begin(), a, [&](const Attribute& b) { return b.name == a->name; })) return std::nullopt;
  std::optional<double> o = unitNumber(opacity->value);
  if (!o) return std::nullopt;
  bool fills = c.fill && element != "line";  // a line has no inside to fill
  if (fills == c.stroke) return std::nullopt;  // both paints overlap, or nothing is painted
  std::string_view target = fills ? "fill-opacity" : "stroke-opacity";
  std::optional<double> base = fills ? c.fillOpacity : c.strokeOpacity;
  if (!base) return std::nullopt;

  std::string out = "<";
  out += element;
  for (const auto& a : attrs) {
    if (&a == opacity || a.name == target) continue;
    out += ' ';
    out += a.name;
    out += '=';
    out += a.quote;
    out += a.value;
    out += a.quote;
  }
  out += ' ';
  out += target;
  out += "=\"" + formatNumber(*base * *o) + "\"/>";
  return out;
}

struct Tag {
  std::string_view name;
  std::vector<Attribute> attrs;
  bool selfClosing = false;
  bool cramped = false;  // an attribute follows the one before without a space
  std::size_t end = 0;  // just past the '>'
};

// Reads the start tag at `at` (on its '<'); nothing when it is not well formed.
std::optional<Tag> readTag(std::string_view s, std::size_t at) {
  Tag t;
  std::size_t i = at + 1;
  std::size_t nameStart = i;
  while (i < s.size() && !isSpace(s[i]) && s[i] != '/' && s[i] != '>') ++i;
  if (i == nameStart) return std::nullopt;
  t.name = s.substr(nameStart, i - nameStart);
  while (true) {
    std::size_t gap = i;
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i >= s.size()) return std::nullopt;
    if (i == gap && !t.attrs.empty() && s[i] != '>' && s[i] != '/') t.cramped = true;
    if (s[i] == '>') {
      t.end = i + 1;
      return t;
    }
    if (s[i] == '/') {
      if (i + 1 >= s.size() || s[i + 1] != '>') return std::nullopt;
      t.selfClosing = true;
      t.end = i + 2;
      return t;
    }
    std::size_t n0 = i;
    while (i < s.size() && !isSpace(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/') ++i;
    if (i == n0) return std::nullopt;
    Attribute a;
    a.name = s.substr(n0, i - n0);
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i >= s.size() || s[i] != '=') return std::nullopt;
    ++i;
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return std::nullopt;
    a.quote = s[i++];
    std::size_t close = s.find(a.quote, i);
    if (close == std::string_view::npos) return std::nullopt;
    a.value = s.substr(i, close - i);
    i = close + 1;
    t.attrs.push_back(a);
  }
}

}  // namespace

bool composites(std::string_view svg) {
  // An opacity attribute (fill-opacity and the like have a '-' before the
  // name), or one in a style.
  for (std::size_t at = svg.find("opacity"); at != std::string_view::npos; at = svg.find("opacity", at + 1)) {
    if (at > 0 && isSpace(svg[at - 1])) return true;
    std::size_t after = at + 7;
    while (after < svg.size() && isSpace(svg[after])) ++after;
    if (after < svg.size() && svg[after] == ':' && (at == 0 || svg[at - 1] != '-')) return true;
  }
  return false;
}

std::optional<std::string> withViewBox(std::string_view svg, const Rect& box) {
  std::size_t i = 0;
  while ((i = svg.find('<', i)) != std::string_view::npos) {
    std::string_view rest = svg.substr(i);
    std::string_view end = rest.starts_with("<!--") ? "-->" : rest.starts_with("<?") ? "?>" : rest.starts_with("<!") ? ">" : "";
    if (end.empty()) break;
    std::size_t e = svg.find(end, i);
    if (e == std::string_view::npos) return std::nullopt;
    i = e + end.size();
  }
  if (i == std::string_view::npos) return std::nullopt;
  auto tag = readTag(svg, i);
  if (!tag || tag->name != "svg") return std::nullopt;
  std::string out(svg.substr(0, i));
  out += "<svg";
  for (const auto& a : tag->attrs) {
    if (a.name == "viewBox" || a.name == "preserveAspectRatio") continue;
    out += ' ';
    out += a.name;
    out += '=';
    out += a.quote;
    out += a.value;
    out += a.quote;
  }
  out += " viewBox=\"" + formatNumber(box.x) + ' ' + formatNumber(box.y) + ' ' + formatNumber(box.w) + ' ' +
         formatNumber(box.h) + "\" preserveAspectRatio=\"none\"";
  out += tag->selfClosing ? "/>" : ">";
  out += svg.substr(tag->end);
  return out;
}

std::string foldShapeOpacity(std::string_view svg) {
  const std::string original(svg);
  // A style sheet may restyle any element; entities may stand for anything.
  if (svg.find("<style") != std::string_view::npos || svg.find("<!ENTITY") != std::string_view::npos)
    return original;
  const bool uses = svg.find("<use") != std::string_view::npos;

  std::string out;
  out.reserve(svg.size());
  std::vector<std::pair<std::string_view, Context>> open;  // elements not yet closed
  Context top;
  std::size_t copied = 0, i = 0;
  bool changed = false;
  auto skipPast = [&](std::string_view end) {
    std::size_t e = svg.find(end, i);
    if (e == std::string_view::npos) return false;
    i = e + end.size();
    return true;
  };
  while ((i = svg.find('<', i)) != std::string_view::npos) {
    std::string_view rest = svg.substr(i);
    if (rest.starts_with("<!--")) {
      if (!skipPast("-->")) return original;
    } else if (rest.starts_with("<![CDATA[")) {
      if (!skipPast("]]>")) return original;
    } else if (rest.starts_with("<?")) {
      if (!skipPast("?>")) return original;
    } else if (rest.starts_with("<!")) {
      std::size_t e = svg.find('>', i);
      if (e == std::string_view::npos || svg.substr(i, e - i).find('[') != std::string_view::npos) return original;
      i = e + 1;
    } else if (rest.starts_with("</")) {
      std::size_t e = svg.find('>', i);
      if (e == std::string_view::npos || open.empty() || trim(svg.substr(i + 2, e - i - 2)) != open.back().first)
        return original;
      open.pop_back();
      i = e + 1;
    } else {
      auto tag = readTag(svg, i);
      if (!tag) return original;
      const Context& parent = open.empty() ? top : open.back().second;
      Context c = contextOf(parent, tag->name, tag->attrs, uses);
      if (tag->selfClosing && !tag->cramped) {
        if (auto rewritten = folded(tag->name, tag->attrs, c)) {
          out.append(svg.substr(copied, i - copied));
          out += *rewritten;
          copied = tag->end;
          changed = true;
        }
      } else {
        open.emplace_back(tag->name, c);
      }
      i = tag->end;
    }
  }
  if (!open.empty() || !changed) return original;
  out.append(svg.substr(copied));
  return out;
}

}  // namespace stage::render
