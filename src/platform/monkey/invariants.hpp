#pragma once
#include <string>

#include "stage/clip.hpp"

namespace platform::monkey {

// Structural rules the display list keeps whatever the input: the first one
// broken below `c`, or "".
std::string brokenInvariant(const stage::Clip& c, const stage::Clip* parent);

}  // namespace platform::monkey
