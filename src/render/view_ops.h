// Fitting the whole drawing into the paint area (the Home key, the right-up drag, the first
// picture). The other view changes are in view_navigation.h.
#pragma once

#include <cstdint>

#include "data/extents.h"
#include "render/view_window.h"

namespace tovrin {

// The view that fits the extents into a paint area of pixW x pixH with a margin: the tighter
// side gets 90 % of its pixels. A zero extent counts as 1e-10, and a paint size below one pixel
// counts as one for the scale, so the view is always finite.
TViewWindow ZoomAll(const TDrawExtents& ext, int32_t pixW, int32_t pixH);

}  // namespace tovrin
