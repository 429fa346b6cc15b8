#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace stage::text {

// The largest pixel size, not above `start`, at which `layout(px, cut)` gives
// a layout (an optional). Fitting is near enough monotonic in the size, so
// the sizes below `start` are searched by halves; if even the smallest does
// not fit, the caption is laid out cut (`cut` true) rather than not at all.
// Answers the size and its layout.
template <class Layout>
auto largestFitting(int start, Layout layout) -> std::pair<int, decltype(layout(start, false))> {
  if (auto b = layout(start, false)) return {start, std::move(b)};
  int lo = 1, hi = start - 1;
  decltype(layout(start, false)) atLo;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (auto b = layout(mid, false)) {
      lo = mid;
      atLo = std::move(b);
    } else {
      hi = mid - 1;
    }
  }
  if (!atLo && lo < start) atLo = layout(lo, false);
  if (!atLo) atLo = layout(lo, true);
  return {lo, std::move(atLo)};
}

// Greedy wrapping of a paragraph of `n` characters whose break opportunities
// are `lineStarts` (text::lineStarts): each line takes as many as fit, where
// `fits(begin, end)` says whether characters [begin, end) fit on one line. A
// piece that cannot be broken and is still too wide gets a line of its own;
// the size search then shrinks the text. Answers [begin, end) of each line.
template <class Fits>
std::vector<std::pair<std::size_t, std::size_t>> wrapGreedy(const std::vector<bool>& lineStarts, std::size_t n,
                                                            Fits fits) {
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  std::size_t start = 0;
  do {
    std::vector<std::size_t> ends;
    for (std::size_t i = start + 1; i < n; ++i)
      if (lineStarts[i]) ends.push_back(i);
    ends.push_back(n);
    // Widths grow with the end, so the last fitting end can be searched for.
    std::size_t lo = 0, hi = ends.size() - 1;
    if (fits(start, ends[hi])) {
      lo = hi;
    } else {
      while (lo + 1 < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (fits(start, ends[mid])) lo = mid;
        else hi = mid;
      }
    }
    lines.push_back({start, ends[lo]});
    start = ends[lo];
  } while (start < n);
  return lines;
}

// What placing a line needs to know of it, in pixels: its fonts' ascent and
// descent, and how far its ink reaches above and below the baseline.
struct LineExtent {
  double ascent = 0, descent = 0;
  double inkRise = 0, inkDrop = 0;
};

// Sets the `baseline` of each of `lines` (from the top of a box `h` pixels
// high): lines follow each other at `pitch`, or further apart where their
// ink would touch (Arabic, Devanagari); the block is centred by the fonts'
// ascent and descent, then nudged so that no ink is cut. `extent(line)`
// gives a line's LineExtent; a line's `hasInk` says whether it has any.
// Answers whether the ink fits in the box.
template <class Line, class Extent>
bool placeLines(std::vector<Line>& lines, int h, double pitch, int px, Extent extent) {
  if (lines.empty()) return true;
  using Baseline = decltype(lines.front().baseline);
  std::vector<LineExtent> e;
  e.reserve(lines.size());
  for (const Line& l : lines) e.push_back(extent(l));
  std::vector<double> baselines(lines.size());
  double baseline = e.front().ascent;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      double step = pitch;
      if (lines[i - 1].hasInk && lines[i].hasInk)
        step = std::max(step, e[i - 1].inkDrop + e[i].inkRise + std::max(1, px / 10));
      baseline += step;
    }
    baselines[i] = baseline;
  }
  const double top = baselines.front() - e.front().ascent;
  const double bottom = baselines.back() + e.back().descent;
  double offset = std::trunc((h - (bottom - top)) / 2) - top;
  bool any = false;
  double inkTop = 0, inkBottom = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].hasInk) continue;
    const double t = baselines[i] - e[i].inkRise, b = baselines[i] + e[i].inkDrop;
    inkTop = any ? std::min(inkTop, t) : t;
    inkBottom = any ? std::max(inkBottom, b) : b;
    any = true;
  }
  const bool fits = !any || inkBottom - inkTop <= h;
  if (any && fits) {
    if (inkTop + offset < 0) offset = -inkTop;
    if (inkBottom + offset > h) offset = h - inkBottom;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i].baseline = static_cast<Baseline>(baselines[i] + offset);
  return fits;
}

}  // namespace stage::text
