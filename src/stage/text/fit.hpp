#pragma once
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

}  // namespace stage::text
