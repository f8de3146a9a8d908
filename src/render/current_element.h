// How the element a step has moved to stands apart from the rest of the selection: its own
// outline drawn again in a wide orange pen, and an orange frame around it, where the other
// selected elements get a thin red ring. Drawn into the picture under the marks, so that it stays
// through repaints and view changes for as long as it is the current element.
#pragma once

#include <cstdint>

#include "attr/color.h"
#include "data/counted_elements.h"
#include "data/tjg_data.h"
#include "render/draw_context.h"

namespace tovrin {

// Orange (255, 140, 0): neither the marks' and rings' red, the block markers' blue, nor the
// click square's black.
inline constexpr TColor kCurrentElementColour = 0x008CFF;

// `ratio`: device pixels per 96-dpi pixel. The outline's pen is 5 pixels, the frame's 3, the
// frame 8 pixels outside the element's box (14 around a block reference's marker). Nothing for an
// element that has no place in the view.
void DrawCurrentElement(const DrawContext& ctx, const TJGdata& jg, const TCountedElement& e, double ratio);

}  // namespace tovrin
