#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// The nearest-rank percentile of frame times: p 0.99 is the time that 99 of
// 100 frames stay within.
inline double percentile(std::vector<double> times, double p) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(times.size())));
  return times[std::clamp<std::size_t>(rank, 1, times.size()) - 1];
}
