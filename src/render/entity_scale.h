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

}  // namespace tovrin
