/*
 * Lays out a caption in pixels, with the browser doing the measuring. analyse() cuts the text into
 * cleaned paragraphs, and largestFitting() then has Typesetter::layout() try font sizes. Each try
 * wraps, measures and places the lines, and answers nullopt if they do not fit, unless it is
 * forced. layoutCaption() turns the accepted lines into positions for drawing.
 */
#include "platform/web/caption_layout.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/web/js_api.hpp"
#include "stage/text/fit.hpp"
#include "stage/text/line_break.hpp"
#include "stage/text/unicode.hpp"

namespace platform::web {
namespace {

namespace text = stage::text;

// The members of lineStarts refer to positions in chars, so chars must not change once it is
// computed.
struct Paragraph {
  std::u32string chars;
  std::vector<bool> lineStarts;
  bool rtl = false;
};

// The direction of a paragraph is that of its first strong character.
bool startsRightToLeft(const std::u32string& chars) {
  for (char32_t c : chars) {
    const text::Script s = text::scriptOf(c);
    if (s == text::Script::Common || s == text::Script::Inherited) continue;
    return s == text::Script::Arabic || s == text::Script::Hebrew;
  }
  // Text without a strong character, empty text included, runs left to right.
  return false;
}

std::vector<Paragraph> analyse(const std::string& utf8) {
  // Starts with one paragraph, so empty text still yields one, and "a\n\nb" yields three with the
  // middle one empty.
  std::vector<Paragraph> out(1);
  for (char32_t c : text::decodeUtf8(utf8)) {
    if (c == U'\n' || c == 0x2028 || c == 0x2029) {
      out.emplace_back();
      continue;
    }
    if (c == U'\t') c = U' ';
    // This also drops a carriage return, so "\r\n" makes a single break. Tabs must become spaces
    // before this test or they would vanish too.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
    out.back().chars.push_back(c);
  }
  for (Paragraph& p : out) {
    p.lineStarts = text::lineStarts(p.chars);
    p.rtl = startsRightToLeft(p.chars);
  }
  return out;
}

struct Ink {
  int rise = 0, drop = 0;
};

struct Line {
  std::string text;
  double width = 0;
  Ink ink;
  bool hasInk = false;
  bool rtl = false;
  double baseline = 0;
};

class Typesetter {
 public:
  // Keeps a reference only: the paragraphs must outlive the typesetter.
  Typesetter(const std::vector<Paragraph>& paragraphs, bool bold) : paragraphs_(paragraphs), bold_(bold) {}

  std::optional<std::vector<Line>> layout(int px, int w, int h, bool wrap, bool force = false) {
    px_ = px;
    // Cached widths hold for one font size only.
    widths_.clear();
    std::vector<Line> lines;
    for (const Paragraph& p : paragraphs_) {
      std::vector<std::pair<std::size_t, std::size_t>> spans{{0, p.chars.size()}};
      if (wrap) spans = wrapParagraph(p, w);
      for (auto [begin, end] : spans) {
        Line l;
        l.text = text::encodeUtf8(std::u32string_view(p.chars).substr(begin, trimEnd(p, begin, end) - begin));
        l.width = width(l.text);
        l.rtl = p.rtl;
        // Even wrapped text can fail here, when a piece that cannot be broken is wider than the
        // box.
        if (!force && l.width > w) return std::nullopt;
        lines.push_back(std::move(l));
      }
    }
    // Ink is measured only once all widths have passed, which spares calls to the page for sizes
    // already refused.
    for (Line& l : lines) {
      if (l.text.empty()) continue;
      const int packed = ah_js_ink(l.text.c_str(), px_, bold_);
      // Unpacks rise * 4096 + drop: 49155 gives a rise of 12 and a drop of 3.
      l.ink = {packed / 4096, packed % 4096};
      l.hasInk = packed > 0;
    }
    if (!placeVertically(lines, h) && !force) return std::nullopt;
    return lines;
  }

 private:
  double width(const std::string& s) {
    // Wrapping asks for the same strings again and again, and each miss is a call into the page.
    auto it = widths_.find(s);
    if (it != widths_.end()) return it->second;
    const double v = s.empty() ? 0 : ah_js_measure(s.c_str(), px_, bold_);
    widths_.emplace(s, v);
    return v;
  }

  static std::size_t trimEnd(const Paragraph& p, std::size_t begin, std::size_t end) {
    while (end > begin && text::isBreakSpace(p.chars[end - 1])) --end;
    return end;
  }

  double widthOf(const Paragraph& p, std::size_t begin, std::size_t end) {
    return width(text::encodeUtf8(std::u32string_view(p.chars).substr(begin, trimEnd(p, begin, end) - begin)));
  }

  // Lines measured through the canvas, broken as on the desktop.
  std::vector<std::pair<std::size_t, std::size_t>> wrapParagraph(const Paragraph& p, int w) {
    // A span is judged without its trailing spaces, so a space at a line's end never pushes a word
    // to the next line.
    return text::wrapGreedy(p.lineStarts, p.chars.size(),
                            [&](std::size_t begin, std::size_t end) { return widthOf(p, begin, end) <= w; });
  }

  // Placed as on the desktop, by the face's ascent and descent as the canvas
  // measures them.
  bool placeVertically(std::vector<Line>& lines, int h) const {
    if (lines.empty()) return true;
    const int packed = ah_js_font_metrics(px_, bold_);
    const double ascent = packed / 4096, descent = packed % 4096;
    return stage::text::placeLines(lines, h, ascent + descent, px_, [&](const Line& l) {
      return stage::text::LineExtent{ascent, descent, double(l.ink.rise), double(l.ink.drop)};
    });
  }

  const std::vector<Paragraph>& paragraphs_;
  bool bold_;
  int px_ = 1;
  std::map<std::string, double> widths_;
};

// At least 1, so a tiny caption still has a usable font size.
int pixels(double units, double scale) { return std::max(1, static_cast<int>(std::lround(units * scale))); }

double lineLeft(stage::Align align, int boxW, double lineW) {
  switch (align) {
    case stage::Align::Left: return 0;
    case stage::Align::Right: return boxW - lineW;
    case stage::Align::Center: break;
  }
  // In a box of 100, a line of 30.5 starts at 34. A forced line of 130 starts at -15 and overhangs
  // both sides equally.
  return std::floor((boxW - lineW) / 2);
}

}  // namespace

CaptionLayout layoutCaption(const stage::TextContent& t, double scale, int w, int h) {
  const bool bold = t.style.bold || t.style.font == "sans-bold";
  const auto paragraphs = analyse(t.text);
  Typesetter ts(paragraphs, bold);
  // `cut` becomes layout()'s `force`: the lines are then returned even if they overflow the box.
  auto [px, lines] = stage::text::largestFitting(pixels(t.style.size, scale), [&](int size, bool cut) {
    return ts.layout(size, w, h, t.style.wrap, cut);
  });
  CaptionLayout out;
  out.px = px;
  out.bold = bold;
  if (!lines) return out;
  for (const Line& l : *lines) {
    // Empty lines have already taken their part in the vertical placement and leave nothing to
    // draw.
    if (l.text.empty()) continue;
    out.lines.push_back({l.text, lineLeft(t.style.align, w, l.width), l.baseline, l.rtl});
  }
  return out;
}

}  // namespace platform::web
