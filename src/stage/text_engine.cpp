#include "stage/text_engine.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "stage/asset_error.hpp"
#include "stage/text/bidi.hpp"
#include "stage/text/fit.hpp"
#include "stage/text/fonts.hpp"
#include "stage/text/line_break.hpp"
#include "stage/text/unicode.hpp"

namespace stage {
namespace {

using text::Face;
using text::FontPtr;
using text::Script;

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using OwnedSurface = std::unique_ptr<SDL_Surface, FreeSurface>;

// A caption split at hard line breaks, analysed once for every size tried.
struct Paragraph {
  std::u32string chars;
  std::vector<Script> scripts;  // resolved, one per character
  std::vector<Face> faces;      // one per character, after glyph fallback
  std::vector<int> levels;      // bidi embedding levels
  std::vector<bool> lineStarts;
};

// A stretch of one line that one font shapes in one direction.
struct Run {
  std::size_t begin = 0, end = 0;
  Face face = Face::Sans;
  Script script = Script::Latin;
  int level = 0;
};

struct MeasuredRun {
  Run run;
  FontPtr font;
  std::string utf8;
  int width = 0;
};

// A rendered run and where its baseline and ink are, in its own pixels.
struct InkedRun {
  OwnedSurface surface;
  int width = 0;
  int baseline = 0;
  int inkTop = 0, inkBottom = 0;  // rows, bottom exclusive; empty when equal
  int x = 0;                      // left edge within the line
};

struct Line {
  std::vector<InkedRun> runs;  // visual order
  int width = 0;
  int ascent = 0, descent = 0;      // of the fonts, for centring
  int inkRise = 0, inkDrop = 0;     // ink above and below the baseline
  bool hasInk = false;
  int baseline = 0;                 // from the top of the box, once placed
};

struct Block {
  std::vector<Line> lines;
};

void shapeAs(TTF_Font* f, const Run& r) {
  // A font keeps the script and direction it was last given, and one font
  // serves runs of both directions (an Arabic word and the number after it),
  // so every run sets both before it is measured or drawn. HarfBuzz joins and
  // orders right-to-left letters only when told the direction.
  TTF_SetFontScriptName(f, text::scriptTag(r.script));
  TTF_SetFontDirection(f, r.level % 2 == 1 ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

OwnedSurface asArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  OwnedSurface owned(s);
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return owned;
  return OwnedSurface(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
}

std::uint8_t alphaAt(const SDL_Surface& s, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
  std::uint32_t p = 0;
  std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
  return static_cast<std::uint8_t>(p >> 24);
}

bool rowHasInk(const SDL_Surface& s, int y) {
  for (int x = 0; x < s.w; ++x)
    if (alphaAt(s, x, y) != 0) return true;
  return false;
}

class Typesetter {
 public:
  Typesetter(text::FontSet& fonts, const std::vector<Paragraph>& paragraphs, bool bold)
      : fonts_(fonts), paragraphs_(paragraphs), bold_(bold) {}

  // Lays the caption out at `px` in a box of `w` x `h` pixels; nullopt when it
  // does not fit, unless `force`. `wrap` breaks paragraphs into lines no wider
  // than `w`.
  std::optional<Block> layout(int px, int w, int h, bool wrap, bool force = false) {
    px_ = px;
    // Widths are cheap to measure; rendering waits until they fit.
    std::vector<std::vector<MeasuredRun>> measured;
    for (const Paragraph& p : paragraphs_) {
      std::vector<std::pair<std::size_t, std::size_t>> lines{{0, p.chars.size()}};
      if (wrap) lines = wrapParagraph(p, w);
      for (auto [begin, end] : lines) {
        measured.push_back(measure(p, begin, end));
        if (!force && widthOf(measured.back()) > w) return std::nullopt;
      }
    }
    Block block;
    for (const auto& m : measured) block.lines.push_back(render(m));
    if (!placeVertically(block, h) && !force) return std::nullopt;
    return block;
  }

 private:
  static int widthOf(const std::vector<MeasuredRun>& runs) {
    int w = 0;
    for (const auto& r : runs) w += r.width;
    return w;
  }

  static std::size_t trimEnd(const Paragraph& p, std::size_t begin, std::size_t end) {
    while (end > begin && text::isBreakSpace(p.chars[end - 1])) --end;
    return end;
  }

  bool emboldened(Face f) const { return bold_ && f != Face::SansBold; }

  std::vector<MeasuredRun> measure(const Paragraph& p, std::size_t begin, std::size_t end) {
    end = trimEnd(p, begin, end);
    std::vector<MeasuredRun> out;
    std::size_t i = begin;
    while (i < end) {
      Run r{i, i + 1, p.faces[i], text::shapingScript(p.faces[i], p.scripts[i]), p.levels[i]};
      while (r.end < end && p.faces[r.end] == r.face && p.levels[r.end] == r.level &&
             text::shapingScript(p.faces[r.end], p.scripts[r.end]) == r.script)
        ++r.end;
      MeasuredRun m{r, fonts_.font(r.face, px_, emboldened(r.face)),
                    text::encodeUtf8(std::u32string_view(p.chars).substr(r.begin, r.end - r.begin)), 0};
      shapeAs(m.font.get(), r);
      int mh = 0;
      if (TTF_SizeUTF8(m.font.get(), m.utf8.c_str(), &m.width, &mh) != 0) m.width = 0;
      out.push_back(std::move(m));
      i = r.end;
    }
    return out;
  }

  // Lines measured with the faces the runs are drawn in.
  std::vector<std::pair<std::size_t, std::size_t>> wrapParagraph(const Paragraph& p, int w) {
    return text::wrapGreedy(p.lineStarts, p.chars.size(),
                            [&](std::size_t begin, std::size_t end) { return widthOf(measure(p, begin, end)) <= w; });
  }

  // SDL_ttf grows a run's picture above the font's ascent when a glyph
  // reaches higher (stacked marks) and below its descent likewise, and does
  // not say by how much. A grown edge is the one the ink touches.
  static int baselineOf(const SDL_Surface& s, TTF_Font* f, const std::string& utf8, int inkTop, int inkBottom) {
    const int ascent = TTF_FontAscent(f);
    const int extra = s.h - TTF_FontHeight(f);
    if (extra <= 0 || inkTop != 0) return ascent;
    if (inkBottom != s.h) return ascent + extra;
    // Grown at both ends: estimate the top from the tallest glyph.
    int tallest = ascent;
    for (char32_t c : text::decodeUtf8(utf8)) {
      int minx, maxx, miny, maxy, advance;
      if (TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &advance) == 0) tallest = std::max(tallest, maxy);
    }
    return ascent + std::clamp(tallest - ascent, 0, extra);
  }

  Line render(const std::vector<MeasuredRun>& runs) {
    Line line;
    const FontPtr sans = fonts_.font(bold_ ? Face::SansBold : Face::Sans, px_, false);
    line.ascent = TTF_FontAscent(sans.get());
    line.descent = -TTF_FontDescent(sans.get());
    std::vector<int> levels;
    for (const auto& m : runs) levels.push_back(m.run.level);
    std::vector<InkedRun> logical;
    for (const auto& m : runs) {
      line.ascent = std::max(line.ascent, TTF_FontAscent(m.font.get()));
      line.descent = std::max(line.descent, -TTF_FontDescent(m.font.get()));
      shapeAs(m.font.get(), m.run);
      InkedRun ir;
      ir.width = m.width;
      ir.surface = asArgb(TTF_RenderUTF8_Blended(m.font.get(), m.utf8.c_str(), SDL_Color{255, 255, 255, 255}));
      if (ir.surface) {
        const SDL_Surface& s = *ir.surface;
        int top = 0, bottom = s.h;
        while (top < bottom && !rowHasInk(s, top)) ++top;
        while (bottom > top && !rowHasInk(s, bottom - 1)) --bottom;
        ir.inkTop = top;
        ir.inkBottom = bottom;
        ir.baseline = baselineOf(s, m.font.get(), m.utf8, top, bottom);
      }
      logical.push_back(std::move(ir));
    }
    int x = 0;
    for (std::size_t i : text::visualOrder(levels)) {
      InkedRun& ir = logical[i];
      ir.x = x;
      if (!ir.surface) {  // nothing to draw (SDL_ttf refuses some blank runs)
        x += ir.width;
        continue;
      }
      x += ir.surface->w;
      if (ir.inkBottom > ir.inkTop) {
        const int rise = ir.baseline - ir.inkTop, drop = ir.inkBottom - ir.baseline;
        line.inkRise = line.hasInk ? std::max(line.inkRise, rise) : rise;
        line.inkDrop = line.hasInk ? std::max(line.inkDrop, drop) : drop;
        line.hasInk = true;
      }
      line.runs.push_back(std::move(ir));
    }
    line.width = x;
    return line;
  }

  // Lines are spaced by the Latin face's height at least.
  bool placeVertically(Block& block, int h) const {
    const FontPtr sans = fonts_.font(bold_ ? Face::SansBold : Face::Sans, px_, false);
    return text::placeLines(block.lines, h, TTF_FontHeight(sans.get()), px_, [](const Line& l) {
      return text::LineExtent{double(l.ascent), double(l.descent), double(l.inkRise), double(l.inkDrop)};
    });
  }

  text::FontSet& fonts_;
  const std::vector<Paragraph>& paragraphs_;
  bool bold_;
  int px_ = 1;
};

int pixels(double units, double scale) { return std::max(1, static_cast<int>(std::lround(units * scale))); }

int lineLeft(Align align, int boxW, int lineW) {
  switch (align) {
    case Align::Left: return 0;
    case Align::Right: return boxW - lineW;
    case Align::Center: break;
  }
  return (boxW - lineW) / 2;
}

// A folder that is not there says so, rather than naming the first face it
// lacks; a face that is a folder would fail as a read error naming nothing.
const std::filesystem::path& fontFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec))
    throw AssetError(dir.string(), 0, "no font folder (the build makes it: target 'fonts')");
  for (Face f : text::kAllFaces) {
    const auto file = dir / text::faceFile(f);
    if (std::filesystem::is_directory(file, ec)) throw AssetError(file.string(), 0, "unreadable font: a folder, not a file");
  }
  return dir;
}

}  // namespace

struct TextEngine::Impl {
  explicit Impl(const std::filesystem::path& dir) : fonts(fontFolder(dir)) {}

  std::vector<Paragraph> analyse(const std::string& utf8, bool bold) {
    std::vector<Paragraph> out(1);
    for (char32_t c : text::decodeUtf8(utf8)) {
      if (c == U'\n' || c == 0x2028 || c == 0x2029) { out.emplace_back(); continue; }
      if (c == U'\t') c = U' ';
      if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
      out.back().chars.push_back(c);
    }
    for (Paragraph& p : out) {
      p.scripts = text::resolveScripts(p.chars);
      p.faces.resize(p.chars.size());
      for (std::size_t i = 0; i < p.chars.size(); ++i) {
        const char32_t c = p.chars[i];
        if (i > 0 && text::scriptOf(c) == Script::Inherited) {  // marks shape with their base
          p.faces[i] = p.faces[i - 1];
          continue;
        }
        p.faces[i] = faceWithGlyph(text::faceFor(p.scripts[i], bold), c);
      }
      const auto bidi = text::bidiLevels(p.chars);
      p.levels = bidi.levels;
      p.lineStarts = text::lineStarts(p.chars);
    }
    return out;
  }

  // The script's face, or else the first face that has the glyph; a glyph
  // nobody has is left to the script's face to show as missing.
  Face faceWithGlyph(Face preferred, char32_t c) {
    if (fonts.provides(preferred, c)) return preferred;
    const Face sans = preferred == Face::SansBold ? Face::SansBold : Face::Sans;
    if (fonts.provides(sans, c)) return sans;
    for (Face f : text::kAllFaces)
      if (f != Face::SansBold && fonts.provides(f, c)) return f;
    return preferred;
  }

  struct Fitted {
    int px = 1;
    std::optional<Block> block;
  };

  // The largest pixel size, not above the style's, at which the caption fits.
  Fitted fit(const TextContent& t, double scale, int w, int h) {
    const bool bold = t.style.bold || text::familyIsBold(t.style.font);
    const auto paragraphs = analyse(t.text, bold);
    Typesetter ts(fonts, paragraphs, bold);
    auto [px, block] = text::largestFitting(pixels(t.style.size, scale), [&](int size, bool cut) {
      return ts.layout(size, w, h, t.style.wrap, cut);
    });
    return Fitted{px, std::move(block)};
  }

  std::mutex mutex;  // SDL_ttf fonts keep state (direction, script, glyph cache)
  text::FontSet fonts;
};

TextEngine::TextEngine(const std::filesystem::path& fontDir) : impl_(std::make_unique<Impl>(fontDir)) {}
TextEngine::~TextEngine() = default;

SurfacePtr TextEngine::render(const TextContent& text, double scale) {
  const int w = pixels(text.style.boxW, scale), h = pixels(text.style.boxH, scale);
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return out;
  std::lock_guard lock(impl_->mutex);
  auto fitted = impl_->fit(text, scale, w, h);
  if (!fitted.block) return out;
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  for (const Line& line : fitted.block->lines) {
    const int left = lineLeft(text.style.align, w, line.width);
    for (const InkedRun& r : line.runs) {
      const SDL_Surface& s = *r.surface;
      const int ox = left + r.x, oy = line.baseline - r.baseline;
      for (int y = std::max(0, -oy); y < s.h && oy + y < h; ++y) {
        for (int x = std::max(0, -ox); x < s.w && ox + x < w; ++x) {
          const unsigned a = alphaAt(s, x, y);
          if (a == 0) continue;
          auto& d = coverage[static_cast<std::size_t>(oy + y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(ox + x)];
          d = static_cast<std::uint8_t>(a + d - (a * d + 127) / 255);  // "over", alpha only
        }
      }
    }
  }
  // One colour for the whole caption: straight alpha, no dark fringes.
  const Color c = text.style.color;
  const std::uint32_t rgb = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<std::uint8_t*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
    for (int x = 0; x < w; ++x) {
      const unsigned cov = coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
      const std::uint32_t a = (cov * c.a + 127) / 255;
      const std::uint32_t p = a == 0 ? 0 : (a << 24) | rgb;
      std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, &p, 4);
    }
  }
  return out;
}

double TextEngine::fittedSize(const TextContent& text) {
  // Measured one pixel per design unit; other scales differ by rounding only.
  constexpr double kScale = 1.0;
  std::lock_guard lock(impl_->mutex);
  const int w = pixels(text.style.boxW, kScale), h = pixels(text.style.boxH, kScale);
  const auto fitted = impl_->fit(text, kScale, w, h);
  return fitted.px == pixels(text.style.size, kScale) ? text.style.size : fitted.px / kScale;
}

}  // namespace stage
