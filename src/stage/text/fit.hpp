#pragma once
#include <optional>
#include <utility>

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

}  // namespace stage::text
