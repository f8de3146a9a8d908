// The divisor that turns an entity's stored coordinates into view coordinates, when it is one.
#pragma once

#include <cmath>
#include <initializer_list>

#include "data/entities.h"
#include "data/tjg_data.h"

namespace tovrin {

// The entity's layer-group scale in `s`; false when it is 0 or not finite, so that the entity's
// view coordinates are undefined and it is not drawn.
inline bool UsableScale(const TJGdata& jg, const TJwwEntAttr& att, double& s) {
  s = jg.ScaleOf(att);
  return s != 0 && std::isfinite(s);
}

// True when every value is finite: a figure with an infinite or NaN coordinate is not drawn.
inline bool AllFinite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// True when every corner of a segment or polygonal solid is finite at divisor s: the drawing
// leaves out a figure with a corner that overflows, so picking and the extents leave it out too.
template <class T>
bool CornersFinite(const T& e, double s) {
  bool ok = AllFinite({e.x1 / s, e.y1 / s, e.x2 / s, e.y2 / s});
  if constexpr (requires { e.x3; }) ok = ok && AllFinite({e.x3 / s, e.y3 / s});
  if constexpr (requires { e.x4; }) ok = ok && AllFinite({e.x4 / s, e.y4 / s});
  return ok;
}

}  // namespace tovrin
