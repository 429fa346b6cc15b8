#pragma once
#include <string>
#include <string_view>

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

}  // namespace stage::render
