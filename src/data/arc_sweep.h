// The sweep of an arc between two stored angles, shared by the drawing, the extents and picking
// so that all three agree on which part of the ellipse an arc is.
#pragma once

#include <cmath>

#include "util/geometry.h"

namespace tovrin {

// The counter-clockwise sweep from `a` to `b` degrees, brought into [0, 360). Angles whose
// difference overflows (both near the ends of the double range) are reduced one at a time first,
// which gives the same sweep modulo a turn instead of none.
inline double ArcSweepDegrees(double a, double b) {
  const double d = b - a;
  if (std::isfinite(d)) return NormalizeDegrees(d);
  return NormalizeDegrees(NormalizeDegrees(b) - NormalizeDegrees(a));
}

}  // namespace tovrin
