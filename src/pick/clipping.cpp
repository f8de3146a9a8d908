#include "pick/clipping.h"

#include <cmath>
#include <utility>

#include "util/geometry.h"
#include "util/numeric.h"

namespace tovrin {
namespace {

constexpr double kTwoPi = 2 * kPi;

// Beyond this many periods an angle is reduced by remainder rather than stepped.
constexpr double kFarPeriods = 64;

// Distance d of the search point from the centre, its polar angle theta in the ellipse's own
// frame, and the outline radius rho in that direction. The polar angle stands in for the
// parameter angle, as the host does; for he != 1 the two differ slightly.
struct Polar {
  double d, theta, rho;
};

double OutlineRadius(const PickEllipse& e, double theta) {
  return Dist2D(e.r * std::cos(theta), e.r * e.he * std::sin(theta), 0, 0);
}

Polar PolarOf(const SearchBox& box, const PickEllipse& e) {
  Polar p{};
  p.d = Dist2D(box.x, box.y, e.cx, e.cy);
  p.theta = VecAngle(box.x - e.cx, box.y - e.cy) - e.k;
  p.rho = OutlineRadius(e, p.theta);
  return p;
}

bool OnOutline(const Polar& p, double tol) { return p.rho - tol <= p.d && p.d <= p.rho + tol; }

PickPoint PointAt(const PickEllipse& e, double t) {
  PickPoint q;
  EllipsePoint(q.x, q.y, e.cx, e.cy, e.r, e.he, e.k, t);
  return q;
}

PickPoint Centre(const PickEllipse& e) { return {e.cx, e.cy}; }

bool InBox(const PickPoint& q, const SearchBox& box) { return InSearchBox(q.x, q.y, box); }

// Outside the sweep a solid still counts when the click is at one of the arc's end points.
bool EndInBox(const SearchBox& box, const PickEllipse& e, double s, double w) {
  return InBox(PointAt(e, s), box) || InBox(PointAt(e, s + w), box);
}

// The host's zero test for the apex: Int(q / 1e-12 + 0.5) = 0, truncating, so the band is
// lopsided (-1.5e-12 < q < 0.5e-12).
bool CountsAsZero(double q) { return std::trunc(q / 1e-12 + 0.5) == 0; }

}  // namespace

bool InSearchBox(double x, double y, const SearchBox& box) {
  return box.x - box.tol <= x && x <= box.x + box.tol && box.y - box.tol <= y &&
         y <= box.y + box.tol;
}

double SignedLineDist(double px, double py, double ax, double ay, double bx, double by) {
  const double phi = VecAngle(bx - ax, by - ay);
  return std::cos(phi) * (py - ay) - std::sin(phi) * (px - ax);
}

double WrapClosed(double x, double period) {
  if (!(std::fabs(x) <= kFarPeriods * period)) x = std::fmod(x, period);
  while (x < 0) x += period;
  while (x > period) x -= period;
  return x;
}

bool WithinSweep(double theta, double s, double w) {
  const double lo = w >= 0 ? s : s + w;
  const double hi = w >= 0 ? s + w : s;
  const double span = WrapClosed(hi - lo, kTwoPi);
  const double off = WrapClosed(theta - lo, kTwoPi);
  return span >= off;
}

bool HitArc(bool full, PickPoint& pic, const SearchBox& box, const PickEllipse& e, double s,
            double w) {
  if (!(std::fabs(w) <= kFarPeriods * kTwoPi)) w = std::fmod(w, kTwoPi);
  while (w < -kTwoPi) w += kTwoPi;
  while (w > kTwoPi) w -= kTwoPi;
  if (full || std::fabs(w) < 1e-12 || std::fabs(w - kTwoPi) < 1e-12)
    return HitEllipseLine(pic, box, e);
  return HitArcLine(pic, box, e, s, w);
}

bool HitEllipseLine(PickPoint& pic, const SearchBox& box, const PickEllipse& e) {
  pic = {0, 0};
  if (!OnOutline(PolarOf(box, e), box.tol)) return false;
  for (double t : {0.0, kPi / 2, kPi, kPi * 3 / 2}) {
    const PickPoint q = PointAt(e, t);
    if (InBox(q, box)) {
      pic = q;
      return true;
    }
  }
  pic = Centre(e);
  return true;
}

bool HitArcLine(PickPoint& pic, const SearchBox& box, const PickEllipse& e, double s, double w) {
  for (const PickPoint q : {PointAt(e, s), PointAt(e, s + w)}) {
    if (InBox(q, box)) {
      pic = q;
      return true;
    }
  }
  pic = Centre(e);
  const Polar p = PolarOf(box, e);
  return OnOutline(p, box.tol) && WithinSweep(p.theta, s, w);
}

bool InsideEllipse(const SearchBox& box, const PickEllipse& e) {
  const Polar p = PolarOf(box, e);
  return p.d <= p.rho + box.tol;
}

bool InsideSector(const SearchBox& box, const PickEllipse& e, double s, double w) {
  const Polar p = PolarOf(box, e);
  if (!(p.d <= p.rho + box.tol)) return false;
  return WithinSweep(p.theta, s, w) || EndInBox(box, e, s, w);
}

bool InsideSegment(const SearchBox& box, const PickEllipse& e, double s, double w) {
  const Polar p = PolarOf(box, e);
  if (!(p.d <= p.rho + box.tol)) return false;
  // A whole turn closes on itself: the chord has no direction and the segment is the ellipse.
  if (std::fabs(w) >= kTwoPi - 1e-12) return true;
  const PickPoint a = PointAt(e, s), b = PointAt(e, s + w);
  // The segment lies on the arc's side of the chord. The arc's midpoint tells that side for
  // every sweep; the centre would tell it wrongly for arcs longer than half a turn and by chance
  // for exactly half a turn, where it lies on the chord.
  const PickPoint m = PointAt(e, s + w / 2);
  const double g = SignedLineDist(m.x, m.y, a.x, a.y, b.x, b.y);
  const double u = SignedLineDist(box.x, box.y, a.x, a.y, b.x, b.y);
  const bool arcSide = g >= 0 ? u >= -box.tol : u <= box.tol;
  // Past half a turn the segment also covers the triangle centre-start-end, outside the sweep.
  if (std::fabs(w) > kPi) return arcSide || EndInBox(box, e, s, w);
  if (!WithinSweep(p.theta, s, w)) return EndInBox(box, e, s, w);
  return arcSide;
}

PickPoint TangentApex(const PickEllipse& e, double s, double w) {
  const PickPoint a = PointAt(e, s), b = PointAt(e, s + w);
  // Circle tangent directions, used unchanged for ellipses, as the solid is drawn.
  const double angA = s + e.k + kPi / 2, angB = s + w + e.k - kPi / 2;
  const double dxA = a.x - (a.x + 10 * std::cos(angA)), dyA = a.y - (a.y + 10 * std::sin(angA));
  const double dxB = b.x - (b.x + 10 * std::cos(angB)), dyB = b.y - (b.y + 10 * std::sin(angB));
  const bool vertA = CountsAsZero(dxA), vertB = CountsAsZero(dxB);
  if (vertA && vertB) return Centre(e);
  if (vertA) return {a.x, b.y + dyB / dxB * (a.x - b.x)};
  if (vertB) return {b.x, a.y + dyA / dxA * (b.x - a.x)};
  const double mA = dyA / dxA, mB = dyB / dxB;
  if (CountsAsZero(mA - mB)) return Centre(e);
  const double x = (mA * a.x - mB * b.x + b.y - a.y) / (mA - mB);
  return {x, mA * (x - a.x) + a.y};
}

bool InsideTangentArea(const SearchBox& box, const PickEllipse& e, double s, double w) {
  const Polar p = PolarOf(box, e);
  if (!(p.d >= p.rho - box.tol)) return false;
  if (!WithinSweep(p.theta, s, w)) return EndInBox(box, e, s, w);
  const PickPoint a = PointAt(e, s), b = PointAt(e, s + w), t = TangentApex(e, s, w);
  const double g = SignedLineDist(e.cx, e.cy, a.x, a.y, b.x, b.y);
  const double h = SignedLineDist(box.x, box.y, a.x, a.y, t.x, t.y);
  const double i = SignedLineDist(box.x, box.y, t.x, t.y, b.x, b.y);
  if (g >= 0) return h >= -box.tol && i >= -box.tol;
  return h <= box.tol && i <= box.tol;
}

double InnerFlattening(bool innerRule, const PickEllipse& e, double ri) {
  // Constant width needs a division by ri; an inner ellipse of size 0 is a point whatever its
  // flattening, so the outer one's serves.
  if (!innerRule || ri == 0) return e.he;
  return 1 + (e.he * e.r - e.r) / ri;
}

bool InsideRing(bool innerRule, const SearchBox& box, const PickEllipse& e, double ri, double s,
                double w) {
  const Polar p = PolarOf(box, e);
  const PickEllipse inner{e.cx, e.cy, ri, InnerFlattening(innerRule, e, ri), e.k};
  double rhoIn = OutlineRadius(inner, p.theta);
  double rhoOut = p.rho;
  // The fill covers the band between the two outlines whichever is larger, so an inner semi-axis
  // above the outer one still makes a ring. (With a NaN radius nothing is swapped and the test
  // below misses.)
  if (rhoIn > rhoOut) std::swap(rhoIn, rhoOut);
  if (!(p.d <= rhoOut + box.tol && p.d >= rhoIn - box.tol)) return false;
  const double turns = std::fabs(w) / kTwoPi;
  if (turns - std::trunc(turns) < 1e-12) return true;  // a complete ring (w = 0 included)
  if (WithinSweep(p.theta, s, w)) return true;
  return EndInBox(box, e, s, w) || EndInBox(box, inner, s, w);
}

bool HitSolidDisc(PickPoint& pic, const SearchBox& box, const PickEllipse& e) {
  if (InsideEllipse(box, e)) {
    if (!HitEllipseLine(pic, box, e)) pic = Centre(e);
    return true;
  }
  return HitEllipseLine(pic, box, e);
}

namespace {

// A solid whose inside test passed is hit, with the arc's end point when one is near and the
// centre otherwise; else only its outline can be hit.
bool HitSolidWithArc(bool inside, PickPoint& pic, const SearchBox& box, const PickEllipse& e,
                     double s, double w) {
  const bool onArc = HitArcLine(pic, box, e, s, w);
  return inside || onArc;
}

}  // namespace

bool HitSolidSector(PickPoint& pic, const SearchBox& box, const PickEllipse& e, double s,
                    double w) {
  return HitSolidWithArc(InsideSector(box, e, s, w), pic, box, e, s, w);
}

bool HitSolidSegment(PickPoint& pic, const SearchBox& box, const PickEllipse& e, double s,
                     double w) {
  return HitSolidWithArc(InsideSegment(box, e, s, w), pic, box, e, s, w);
}

bool HitSolidTangentArea(PickPoint& pic, const SearchBox& box, const PickEllipse& e, double s,
                         double w) {
  for (const PickPoint q : {PointAt(e, s), PointAt(e, s + w), TangentApex(e, s, w)}) {
    if (InBox(q, box)) {
      pic = q;
      return true;
    }
  }
  return HitSolidWithArc(InsideTangentArea(box, e, s, w), pic, box, e, s, w);
}

bool HitSolidRing(PickPoint& pic, bool innerRule, const SearchBox& box, const PickEllipse& e,
                  double ri, double s, double w) {
  const PickEllipse inner{e.cx, e.cy, ri, InnerFlattening(innerRule, e, ri), e.k};
  // An outline hit counts here only at an end point; along the outline the ring is picked by
  // its area, with the centre.
  for (const PickEllipse& arc : {e, inner}) {
    PickPoint q;
    if (HitArcLine(q, box, arc, s, w) && !SamePoint(q.x, q.y, e.cx, e.cy)) {
      pic = q;
      return true;
    }
  }
  pic = Centre(e);
  return InsideRing(innerRule, box, e, ri, s, w);
}

}  // namespace tovrin
