// The rectangle that holds the drawing, in view coordinates, for fitting the view.
#pragma once

#include "data/tjg_data.h"

namespace tovrin {

struct TDrawExtents {
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

// Computes the extents of every entity but block references into `ext`. A drawing with no entity
// gives (-100, -100)-(100, 100); one entity is widened by 100 on every side. When no entity has a
// point (only block references), `ext` keeps what it held. Coordinates are clamped to +-1e8.
// What the drawing pass does not draw (a layer group whose scale is 0 or not finite, a point
// that overflows) adds nothing.
void GetMinMaxZahyo(const TJGdata& jg, TDrawExtents& ext);
// The same for a drawing and what its block references place (`placed`, drawn with it): the
// rectangle that holds both; either alone when the other has nothing.
void GetMinMaxZahyo(const TJGdata& jg, const TJGdata& placed, TDrawExtents& ext);

}  // namespace tovrin
