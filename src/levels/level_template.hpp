#pragma once
#include <map>
#include <string>

namespace levels {

// The counters that the template of the zooming levels starts at other than
// 1: its exit counter `kk7` counts what has gone in, from none, in every
// level made on the template, whether the level counts with it or not.
inline std::map<std::string, int> templateCounterStarts() { return {{"kk7", 0}}; }

}  // namespace levels
