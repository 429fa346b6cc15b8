#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "stage/geometry.hpp"

namespace stage::render {

// librsvg paints every element that has an `opacity` through a scratch
// surface as big as the whole document at the scale it is drawn: for a room
// seen 12x that is a hundred megapixels allocated, cleared and composited
// for each translucent line, seconds for one view. A shape painted once (its
// fill alone or its stroke alone, without markers) looks exactly the same
// with that opacity moved into its fill-opacity or stroke-opacity, which
// needs no scratch surface. Returns `svg` with such opacities moved; anything
// it cannot be sure about (style sheets, entities, references through <use>,
// filters, masks, clips, shapes that both fill and stroke) stays as it is.
std::string foldShapeOpacity(std::string_view svg);

// Whether `svg` may still have elements that librsvg composites through such
// a scratch surface (an opacity on a group, or on a shape that both fills
// and strokes).
bool composites(std::string_view svg);

// `svg` with the viewBox of its outermost element replaced by `box`,
// stretched over whatever viewport it is drawn into. Drawn so, librsvg's
// scratch surfaces are only as big as that viewport, however small a part
// of the picture `box` is. Nothing when the outermost element is not <svg>.
std::optional<std::string> withViewBox(std::string_view svg, const Rect& box);

}  // namespace stage::render
