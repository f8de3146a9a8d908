// The view that shows one counted element when the window steps to it: the element in the middle
// with enough of its surroundings to tell where in the drawing it is.
#pragma once

#include "data/counted_elements.h"
#include "data/extents.h"
#include "data/tjg_data.h"
#include "render/view_window.h"

namespace tovrin {

// Each side of the view spans at least this many times the element's box on that side,
inline constexpr double kElementViewContext = 10;
// and at least this share of the drawing's larger side, so that a short element or a block's
// insertion point still shows its neighbourhood,
inline constexpr double kElementViewDrawingShare = 1.0 / 3;
// and at least this many view units (millimetres on paper).
inline constexpr double kElementViewMinSide = 10;

// Centred on the box, at the scale those three spans allow; never farther out than the fit of the
// whole drawing (`drawing`, as ZoomAll shows it), beyond which there is nothing more to see.
// Keeps the paint size of `current`; `current` itself when the box gives no usable view.
TViewWindow ViewShowingBox(const TViewWindow& current, const TElementBox& box,
                           const TDrawExtents& drawing);

// The same for a counted element; `current` unchanged when the element has no place in the view
// (it is not drawn).
TViewWindow ViewShowingElement(const TJGdata& jg, const TCountedElement& e,
                               const TViewWindow& current, const TDrawExtents& drawing);

}  // namespace tovrin
