// Points of one turned ellipse, with the turn's cosine and sine taken once for all its points.
#pragma once

#include <cmath>

#include "render/view_window.h"

namespace tovrin {

// Gives exactly the points of EllipsePoint(cx, cy, r, he, ka, t): the same operations in the
// same order, without computing the turn again for every point of a curve.
struct EllipseFrame {
  EllipseFrame(double cx, double cy, double r, double he, double ka)
      : cx(cx), cy(cy), r(r), he(he), cosKa(std::cos(ka)), sinKa(std::sin(ka)) {}

  TGraph_Point At(double t) const {
    const double lx = r * std::cos(t);
    const double ly = r * he * std::sin(t);
    return {lx * cosKa - ly * sinKa + cx, lx * sinKa + ly * cosKa + cy};
  }

  double cx, cy, r, he, cosKa, sinKa;
};

}  // namespace tovrin
