#include "data/block_placement.h"

#include <algorithm>
#include <cmath>

#include "data/arc_sweep.h"
#include "util/geometry.h"

namespace tovrin {

TPlacement TPlacement::OfReference(double px, double py, double sx, double sy, double rot) {
  const double cs = std::cos(rot), sn = std::sin(rot);
  return {cs * sx, sn * sx, -sn * sy, cs * sy, px, py};
}

TPlacement TPlacement::After(const TPlacement& in) const {
  return {a * in.a + c * in.b, b * in.a + d * in.b, a * in.c + c * in.d,
          b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

void TPlacement::Apply(double& x, double& y) const {
  const double x0 = x, y0 = y;
  x = a * x0 + c * y0 + tx;
  y = b * x0 + d * y0 + ty;
}

void TPlacement::ApplyVector(double& x, double& y) const {
  const double x0 = x, y0 = y;
  x = a * x0 + c * y0;
  y = b * x0 + d * y0;
}

bool TPlacement::Finite() const {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
         std::isfinite(tx) && std::isfinite(ty);
}

namespace {

// An ellipse or a part of one, angles in radians: the point at parameter t is
// c + r cos t (cos ka, sin ka) + r he sin t (-sin ka, cos ka), from `start` over `sweep`.
struct Ellipse {
  double cx = 0, cy = 0, r = 0, he = 1, ka = 0, start = 0, sweep = 0;
};

// The image of an ellipse is an ellipse whose conjugate half-diameters are the images of the
// axes; its own axes lie where those two are perpendicular (parameter shift t0). A mirroring map
// turns the parameter round, so the part is then swept from the image of its end.
Ellipse PlaceEllipse(const Ellipse& e, const TPlacement& m) {
  double ux = e.r * std::cos(e.ka), uy = e.r * std::sin(e.ka);
  double vx = -e.r * e.he * std::sin(e.ka), vy = e.r * e.he * std::cos(e.ka);
  m.ApplyVector(ux, uy);
  m.ApplyVector(vx, vy);
  const double t0 = 0.5 * std::atan2(2 * (ux * vx + uy * vy), (ux * ux + uy * uy) - (vx * vx + vy * vy));
  const double c0 = std::cos(t0), s0 = std::sin(t0);
  const double ax = ux * c0 + vx * s0, ay = uy * c0 + vy * s0;
  const double bx = -ux * s0 + vx * c0, by = -uy * s0 + vy * c0;
  Ellipse out;
  out.cx = e.cx, out.cy = e.cy;
  m.Apply(out.cx, out.cy);
  out.r = std::hypot(ax, ay);
  out.ka = std::atan2(ay, ax);
  out.he = out.r > 0 ? std::hypot(bx, by) / out.r : e.he;
  out.sweep = e.sweep;
  out.start = m.Det() >= 0 ? e.start - t0 : -(e.start - t0 + e.sweep);
  return out;
}

// Whether the map keeps circles round: its columns are perpendicular and of one length.
bool KeepsRound(const TPlacement& m, double& k) {
  const double l1 = std::hypot(m.a, m.b), l2 = std::hypot(m.c, m.d);
  k = std::sqrt(std::fabs(m.Det()));
  const double tol = 1e-12 * std::max(l1, l2);
  return std::fabs(l1 - l2) <= tol && std::fabs(m.a * m.c + m.b * m.d) <= tol * std::max(l1, l2);
}

template <class T>
void PlaceCorners(T& e, const TPlacement& m) {
  m.Apply(e.x1, e.y1);
  m.Apply(e.x2, e.y2);
  if constexpr (requires { e.x3; }) m.Apply(e.x3, e.y3);
  if constexpr (requires { e.x4; }) m.Apply(e.x4, e.y4);
}

// The angle the map turns the direction `ang` (radians) to.
double TurnedAngle(const TPlacement& m, double ang) {
  double x = std::cos(ang), y = std::sin(ang);
  m.ApplyVector(x, y);
  return x == 0 && y == 0 ? ang : std::atan2(y, x);
}

template <class T>
T PlaceSolidCurve(const T& e, const TPlacement& m) {
  T out = e;
  const double sweep = std::fabs(e.da);
  const Ellipse placed = PlaceEllipse({e.cx, e.cy, e.cr, e.he, e.ka, e.da >= 0 ? e.sa : e.sa + e.da, sweep}, m);
  out.cx = placed.cx, out.cy = placed.cy, out.cr = placed.r, out.he = placed.he, out.ka = placed.ka;
  out.sa = e.da >= 0 ? placed.start : placed.start + sweep;
  out.da = e.da;
  if constexpr (requires { e.ri; }) {
    // A ring's second radius scales as its first.
    if (e.cr != 0) out.ri = e.ri * (placed.r / e.cr);
  }
  return out;
}

}  // namespace

TJwwEntLine PlaceRecord(const TJwwEntLine& e, const TPlacement& m) {
  TJwwEntLine out = e;
  PlaceCorners(out, m);
  return out;
}

TJwwEntArc PlaceRecord(const TJwwEntArc& e, const TPlacement& m) {
  const double sweep = ArcSweepDegrees(e.sa, e.ea);
  const bool whole = std::fabs(sweep) <= 1e-10;
  const Ellipse placed = PlaceEllipse(
      {e.cx, e.cy, e.cr, e.he, e.ka / 180 * kPi, NormalizeDegrees(e.sa) / 180 * kPi, sweep / 180 * kPi}, m);
  TJwwEntArc out = e;
  out.cx = placed.cx, out.cy = placed.cy, out.cr = placed.r, out.he = placed.he;
  out.ka = placed.ka / kPi * 180;
  out.sa = NormalizeDegrees(placed.start / kPi * 180);
  out.ea = whole ? out.sa : out.sa + sweep;
  return out;
}

bool PlaceCircle(const TJwwEntCircle& e, const TPlacement& m, TJwwEntCircle& circle,
                 TJwwEntArc& ellipse) {
  double k = 1;
  if (KeepsRound(m, k)) {
    circle = e;
    m.Apply(circle.cx, circle.cy);
    circle.cr = e.cr * k;
    return true;
  }
  TJwwEntArc whole;
  whole.att = e.att, whole.cx = e.cx, whole.cy = e.cy, whole.cr = e.cr, whole.he = 1;
  ellipse = PlaceRecord(whole, m);
  return false;
}

TJwwEntPnt PlaceRecord(const TJwwEntPnt& e, const TPlacement& m) {
  TJwwEntPnt out = e;
  m.Apply(out.px, out.py);
  return out;
}

TJwwEntMark PlaceRecord(const TJwwEntMark& e, const TPlacement& m) {
  TJwwEntMark out = e;
  m.Apply(out.px, out.py);
  out.ang = TurnedAngle(m, e.ang / 180 * kPi) / kPi * 180;
  return out;
}

TJwwEntText PlaceRecord(const TJwwEntText& e, const TPlacement& m, double unitRatio) {
  TJwwEntText out = e;
  m.Apply(out.x1, out.y1);
  m.ApplyVector(out.x2, out.y2);
  // Characters keep their shape along the turned baseline: the width scales as the baseline
  // does, the height as the direction across it.
  const double ang = e.x2 == 0 && e.y2 == 0 ? 0 : std::atan2(e.y2, e.x2);
  double wx = std::cos(ang), wy = std::sin(ang), hx = -wy, hy = wx;
  m.ApplyVector(wx, wy);
  m.ApplyVector(hx, hy);
  const double w = std::hypot(wx, wy);
  const double along = w / unitRatio;
  const double across = w > 0 ? std::fabs(wx * hy - wy * hx) / w / unitRatio : 0;
  out.mw = e.mw * along;
  out.md = e.md * along;
  out.mh = e.mh * across;
  return out;
}

TJwwEntDim PlaceRecord(const TJwwEntDim& e, const TPlacement& m, double unitRatio) {
  TJwwEntDim out = e;
  out.lin = PlaceRecord(e.lin, m);
  out.txt = PlaceRecord(e.txt, m, unitRatio);
  return out;
}

TJwwEntSld2 PlaceRecord(const TJwwEntSld2& e, const TPlacement& m) {
  TJwwEntSld2 out = e;
  PlaceCorners(out, m);
  return out;
}

TJwwEntSld3 PlaceRecord(const TJwwEntSld3& e, const TPlacement& m) {
  TJwwEntSld3 out = e;
  PlaceCorners(out, m);
  return out;
}

TJwwEntSld4 PlaceRecord(const TJwwEntSld4& e, const TPlacement& m) {
  TJwwEntSld4 out = e;
  PlaceCorners(out, m);
  return out;
}

TJwwEntSldC PlaceRecord(const TJwwEntSldC& e, const TPlacement& m) { return PlaceSolidCurve(e, m); }
TJwwEntSldD PlaceRecord(const TJwwEntSldD& e, const TPlacement& m) { return PlaceSolidCurve(e, m); }

}  // namespace tovrin
