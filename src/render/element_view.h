// The view that shows one counted element when the window steps to it.
#pragma once

#include "data/counted_elements.h"
#include "data/tjg_data.h"
#include "render/view_window.h"

namespace tovrin {

// The element's box fills about this share of the paint area's tighter side.
inline constexpr double kElementViewShare = 1.0 / 3;
// A box smaller than this many view units (millimetres on paper) on both sides is taken as this
// large, so that a point-like element is not zoomed into endlessly.
inline constexpr double kElementViewMinSide = 10;

// Centred on the box, scaled so that the box fills kElementViewShare of the paint area, but not
// farther out than `current` when `current` already shows the whole box. Keeps the paint size.
TViewWindow ViewShowingBox(const TViewWindow& current, const TElementBox& box);

// The same for a counted element; `current` unchanged when the element has no place in the view
// (it is not drawn).
TViewWindow ViewShowingElement(const TJGdata& jg, const TCountedElement& e,
                               const TViewWindow& current);

}  // namespace tovrin
