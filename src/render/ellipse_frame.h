// Points of one turned ellipse, with the turn's cosine and sine taken once for all its points.
#pragma once

#include <array>
#include <cmath>

#include "render/view_window.h"

namespace tovrin {

// The angle step of a whole ellipse, 5° as the host computes it, and the chords of a curve.
inline constexpr double kEllipseStep = 0.08726646259971647;
inline constexpr int kCurveChords = 72;

// cos t and sin t at the 73 angles of a whole ellipse, t summed from 0 by kEllipseStep as a
// curve sums it, each the very value the run-time library gives for that t: every whole ellipse
// takes them from here instead of computing them again.
struct WholeTurn {
  std::array<double, kCurveChords + 1> cos;
  std::array<double, kCurveChords + 1> sin;
};
extern const WholeTurn kWholeTurn;

// Gives exactly the points of EllipsePoint(cx, cy, r, he, ka, t): the same operations in the
// same order, without computing the turn again for every point of a curve.
struct EllipseFrame {
  EllipseFrame(double cx, double cy, double r, double he, double ka)
      : cx(cx), cy(cy), r(r), he(he), cosKa(std::cos(ka)), sinKa(std::sin(ka)) {}

  TGraph_Point At(double t) const { return AtCosSin(std::cos(t), std::sin(t)); }
  // The point k of a whole ellipse: At(t) for the k-th angle of kWholeTurn.
  TGraph_Point AtWholeStep(int k) const { return AtCosSin(kWholeTurn.cos[k], kWholeTurn.sin[k]); }

  TGraph_Point AtCosSin(double cosT, double sinT) const {
    const double lx = r * cosT;
    const double ly = r * he * sinT;
    return {lx * cosKa - ly * sinKa + cx, lx * sinKa + ly * cosKa + cy};
  }

  double cx, cy, r, he, cosKa, sinKa;
};

}  // namespace tovrin
