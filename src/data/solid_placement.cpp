#include "data/solid_placement.h"

#include <cmath>

namespace tovrin {

double RingInnerRatio(double r, double he, double ri, bool constantWidth) {
  return constantWidth ? (r * he - r) / ri + 1 : he;
}

bool SolidPlaceable(const TJwwEntSldC& e, double s) {
  const double r = e.cr / s;
  return std::isfinite(r * e.he) && (e.fl == 100 || std::isfinite(e.sa + e.da));
}

bool RingPlaceable(const TJwwEntSldD& e, double s, bool constantWidth) {
  const double r = e.cr / s;
  const double ri = e.ri / s;
  // Without an inner semi-axis the constant-width inner ratio, and so the ring, is undefined.
  if (constantWidth && ri == 0) return false;
  return std::isfinite(r * e.he) && std::isfinite(ri * RingInnerRatio(r, e.he, ri, constantWidth)) &&
         std::isfinite(e.sa + e.da);
}

}  // namespace tovrin
