#pragma once
#include "stage/clip.hpp"

namespace engine {

// Glows of the selection: on the selected icon and on the slot under it.
// Puzzle pieces waiting for their partner use the icon's.
inline const stage::Glow kIconGlow{{255, 255, 255, 255}, 1.0, 5, 5, 4, 4, false, false};
inline const stage::Glow kSlotGlow{{255, 255, 255, 255}, 1.0, 7, 7, 5, 5, false, false};

}  // namespace engine
